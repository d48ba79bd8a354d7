// The profile's dialogs and sheets in the application's router against the
// in-process stand-in: the crop dialog (turns, reset, a held confirm that
// locks it, a failing one, a file that is no picture), the name dialog,
// the avatar sheet and the owned-avatar sheet. Screenshots at the three
// window sizes go to $MOVRA_SCREENSHOT_DIR when it is set.

#include "features/my/presentation/avatar_crop_dialog.h"
#include "features/my/presentation/avatar_crop_editor.h"
#include "features/my/presentation/my_qml.h"
#include "features/my/presentation/profile_dialogs.h"

#include "features/my/data/repositories/my_repository.h"

#include "core/toast/app_toast.h"
#include "platform/json/json.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/platform/state/deferred.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace movra::features::my {
namespace {

// Opens the real QML dialogs in a signed-in window and works them by taps and keys. Toasts are
// process-wide, so they are cleared on both sides of each test; `toasted` would otherwise find an
// older message.
class ProfileWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        core::AppToast::resetForTests();
        showSignedIn([this](QQmlEngine &engine) { registerMyQml(engine, app); }, wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        core::AppToast::resetForTests();
        returnHome(QStringLiteral("avatarCropDialog"));
    }

    // A 600 x 400 photo: four coloured quarters, so turns show.
    QString writePhoto()
    {
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        // Red is top left, blue top right, green bottom left and yellow bottom right. The file is
        // saved as PNG, which is lossless, so the crop test can compare exact colours.
        painter.fillRect(0, 0, 300, 200, QColor(230, 80, 60));
        painter.fillRect(300, 0, 300, 200, QColor(60, 160, 230));
        painter.fillRect(0, 200, 300, 200, QColor(90, 200, 110));
        painter.fillRect(300, 200, 300, 200, QColor(240, 200, 60));
        painter.end();
        const QString path = folder.filePath(QStringLiteral("photo.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    bool toasted(const QString &text) const
    {
        for (const auto &request : core::AppToast::pending())
            if (request.message == text)
                return true;
        return false;
    }
    void shoot(const QString &name)
    {
        const QByteArray screenshots = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!screenshots.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(screenshots), name);
    }
    // The body key of the last call to `path` the stand-in received.
    platform::Json lastCallArgument(const std::string &path, const char *key) const
    {
        platform::Json found;
        // Later calls overwrite earlier ones, so the last match wins. Parsing is told not to
        // throw: a malformed body gives a value that is no object, and the result is then a null
        // Json, the same as for no call or a missing key.
        for (const tools::ReceivedCall &call : server->calls())
            if (call.path == path)
                found = platform::Json::parse(call.body, nullptr, false);
        return found.is_object() && found.contains(key) ? found[key] : platform::Json();
    }
    // Looked up afresh on each use and null while no crop dialog is shown, so callers first wait
    // for the item to appear.
    AvatarCropEditor *editor() { return qobject_cast<AvatarCropEditor *>(scene.find(QStringLiteral("avatarCropEditor"))); }
    void pressEscape() { QTest::keyClick(&scene.window, Qt::Key_Escape); }
    void tapOutside()
    {
        // A point in the window's corner, away from the dialog's panel, so the click lands on the
        // area around it.
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(4, 4));
        movra::test::processPending();
    }

    QTemporaryDir folder;
};

TEST_F(ProfileWindowTest, CropDialogTurnsResetsAndLocksWhileProcessing)
{
    // Holds the processor until the test lets it go, which keeps the dialog in its processing
    // state long enough to try every way out. It is resolved once and stays so; the second confirm
    // therefore passes the wait directly.
    movra::test::Deferred<bool> release;
    int processed = 0;
    bool failNext = true;
    // `pixels` holds what the input's span points into until the cut.
    AvatarCropDialog::Processor held = [&](AvatarCropInput input, QImage pixels) -> QCoro::Task<QByteArray> {
        ++processed;
        co_await release.wait();
        // `exchange` returns the old value and clears the flag, so the first run fails and the
        // second one cuts.
        if (std::exchange(failNext, false))
            throw std::runtime_error("cut failed");
        const QByteArray png = cropAvatar(input);
        pixels = QImage();
        co_return png;
    };
    const auto shown = movra::test::capture(AvatarCropDialog::show(writePhoto(), held));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("avatarCropEditor")));
    ASSERT_TRUE(movra::test::runUntil([&] { return editor()->status() == QStringLiteral("ready"); }, 10'000));
    shoot(QStringLiteral("avatar-crop"));

    // At zoom 1 the frame takes the photo's full height, centred.
    EXPECT_EQ(editor()->cropRect().toRect(), QRect(100, 0, 400, 400));
    scene.tap(QStringLiteral("avatarCropRotate"));
    EXPECT_EQ(editor()->rotationDegrees(), -90);
    // Turned, the 600 x 400 photo measures 400 x 600. The frame now takes the full width of 400
    // and is centred in the height: (600 - 400) / 2 = 100 from the top.
    EXPECT_EQ(editor()->cropRect().toRect(), QRect(0, 100, 400, 400));
    editor()->zoomAt(2, editor()->frameRect().center().x(), editor()->frameRect().center().y());
    shoot(QStringLiteral("avatar-crop-turned"));
    // A corner pulled in: the smaller frame is what gets cut.
    const QRectF frame = editor()->frameRect();
    ASSERT_TRUE(editor()->beginFrameDrag(frame.left(), frame.top()));
    editor()->dragFrameTo(frame.left() + frame.width() / 3, frame.top() + frame.height() / 3);
    // Zoom 2 halves the visible side from 400 to 200, and pulling the corner in by a third leaves
    // two thirds of that, about 133.3 photo pixels.
    EXPECT_NEAR(editor()->cropRect().width(), 400.0 / 2 * 2 / 3, 1e-6);
    shoot(QStringLiteral("avatar-crop-small-frame"));
    editor()->endFrameDrag();
    scene.tap(QStringLiteral("avatarCropReset"));
    // Reset straight after a frame drag has to clear everything at once: no recentring left to run
    // later, no turn, and zoom back at 1.
    EXPECT_FALSE(editor()->isRecentrePending());
    EXPECT_EQ(editor()->rotationDegrees(), 0);
    EXPECT_EQ(editor()->zoom(), 1);
    // Turned once more so that the later checks have something to show: the turn must survive the
    // failed cut and be visible in the finished picture.
    scene.tap(QStringLiteral("avatarCropRotate"));

    // A held confirm: a second one, "取消", the back key and a tap outside
    // do nothing; the ring stands for the check.
    scene.tap(QStringLiteral("avatarCropConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.find(QStringLiteral("avatarCropProgress")) != nullptr; }));
    scene.tap(QStringLiteral("avatarCropConfirm"));
    pressEscape();
    scene.tap(QStringLiteral("avatarCropCancel"));
    tapOutside();
    // The processor runs once per accepted confirm, so a count of 1 after the second tap proves
    // that the tap was ignored.
    EXPECT_EQ(processed, 1);
    EXPECT_FALSE(shown->done);
    EXPECT_DOUBLE_EQ(scene.find(QStringLiteral("avatarCropReset"))->opacity(), 0.4);
    EXPECT_FALSE(editor()->isEnabled());
    shoot(QStringLiteral("avatar-crop-processing"));

    // The first fails: the toast, the framing kept, open for another try.
    release.resolve(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return toasted(QStringLiteral("裁剪失败，请重试")); }));
    EXPECT_FALSE(shown->done);
    EXPECT_TRUE(editor()->isEnabled());
    EXPECT_EQ(editor()->rotationDegrees(), -90);

    scene.tap(QStringLiteral("avatarCropConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }, 10'000));
    // The outer optional says that the task has delivered, the inner one that the dialog was
    // confirmed and not cancelled. Both must be set before the double dereference below.
    ASSERT_TRUE(shown->value && *shown->value);
    const QImage png = QImage::fromData(**shown->value, "PNG");
    EXPECT_EQ(png.size(), QSize(400, 400));
    // Turned left, the photo's right half is on top: blue over yellow at
    // the left edge of the cut (its centre column).
    EXPECT_EQ(png.pixelColor(10, 10), QColor(60, 160, 230));
    EXPECT_EQ(png.pixelColor(10, 390), QColor(230, 80, 60));
    EXPECT_EQ(processed, 2);
}

TEST_F(ProfileWindowTest, CropDialogOverAFileThatIsNoPicture)
{
    const QString path = folder.filePath(QStringLiteral("notes.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    // Closed before the dialog opens the path, so that the text is really on disk when it is read.
    file.close();
    int processed = 0;
    AvatarCropDialog::Processor counting = [&](AvatarCropInput, QImage) -> QCoro::Task<QByteArray> {
        ++processed;
        co_return QByteArray();
    };
    const auto shown = movra::test::capture(AvatarCropDialog::show(path, counting));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("avatarCropError")));
    EXPECT_EQ(scene.find(QStringLiteral("avatarCropError"))->property("shownMessage").toString(),
              QStringLiteral("图片无法打开，请返回重新选择"));
    // Trying the same file again could not help, so the error offers no retry button.
    EXPECT_EQ(scene.find(QStringLiteral("appErrorRetry")), nullptr);
    shoot(QStringLiteral("avatar-crop-error"));
    // With no picture loaded, confirm must neither start the processor nor close the dialog.
    // Escape works here, unlike during processing, and ends the dialog with no result.
    scene.tap(QStringLiteral("avatarCropConfirm"));
    EXPECT_EQ(processed, 0);
    EXPECT_FALSE(shown->done);
    pressEscape();
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }));
    EXPECT_EQ(*shown->value, std::nullopt);
}

// Opens the dialog anew for each case with the same current name, replaces the text and confirms.
// A usable name closes it with the cleaned text; blanks leave it open with a toast.
TEST_F(ProfileWindowTest, NameDialogTrimsRefusesBlanksAndCountsWhatIsSeen)
{
    struct Case
    {
        const char *name;
        QString typed; // after the current name is cleared
        std::optional<QString> result; // none: stays open with the toast
    };
    // Each of these emoji takes two UTF-16 units, so the nine typed are 18 units and the eight
    // kept are 16. The limit therefore counts characters as the user sees them, not QChars, and
    // must never cut an emoji in half.
    const std::vector<Case> cases{
        {"blanks only", QStringLiteral("   "), std::nullopt},
        {"trimmed", QStringLiteral("  Lily  "), QStringLiteral("Lily")},
        {"eight emoji of nine", QString(9, QChar(u'x')).replace(u'x', QStringLiteral("😀")),
         QString(8, QChar(u'x')).replace(u'x', QStringLiteral("😀"))},
    };
    bool shot = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        const auto shown = movra::test::capture(EditNicknameModal::show(QStringLiteral("小明")));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("editNicknameField")));
        QQuickItem *field = scene.find(QStringLiteral("editNicknameField"));
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("小明"));
        EXPECT_EQ(scene.textOf(QStringLiteral("editNicknameTitle")), QStringLiteral("修改昵称"));
        if (!shot) {
            shoot(QStringLiteral("edit-nickname"));
            shot = true;
        }
        field->setProperty("text", QString());
        field->forceActiveFocus();
        // The text arrives as an input method commit, in one piece, and so passes through the
        // field's input handling; setting the property would bypass the route that typed text
        // takes.
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(c.typed);
        QCoreApplication::sendEvent(field, &commit);
        movra::test::processPending();
        scene.tap(QStringLiteral("editNicknameConfirm"));
        if (c.result) {
            ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }));
            EXPECT_EQ(*shown->value, c.result);
        } else {
            EXPECT_TRUE(toasted(QStringLiteral("用户昵称不能为空")));
            EXPECT_FALSE(shown->done);
            tapOutside();
            ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }));
            EXPECT_EQ(*shown->value, std::nullopt) << "a tap outside closes it";
        }
        // The old dialog must be gone before the next case, which would otherwise find the
        // previous field under the same name.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("editNicknameModal")));
    }
}

TEST_F(ProfileWindowTest, AvatarSheetOffersTheCameraOnlyWithOne)
{
    const struct
    {
        bool canCapture;
        const char *tap;
        std::optional<AvatarAction> result;
    } cases[] = {
        {true, "avatarActionCamera", AvatarAction::camera},
        {false, "avatarActionGallery", AvatarAction::gallery},
        {true, "avatarActionExchange", AvatarAction::exchange},
        {true, "avatarActionCancel", std::nullopt},
    };
    bool shot = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tap);
        const auto shown = movra::test::capture(AvatarActionSheet::show(c.canCapture));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("avatarActionPanel")));
        QQuickItem *camera = scene.find(QStringLiteral("avatarActionCamera"));
        // A camera entry that is missing and one that is merely hidden both count as not offered.
        EXPECT_EQ(camera != nullptr && camera->isVisible(), c.canCapture);
        if (!shot) {
            shoot(QStringLiteral("avatar-action-sheet"));
            shot = true;
        }
        scene.tap(QString::fromUtf8(c.tap));
        ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }));
        EXPECT_EQ(*shown->value, c.result);
        ASSERT_TRUE(scene.waitGone(QStringLiteral("avatarActionSheet")));
    }
}

// Runs the sheet against the real repository and the in-process server, from the loaded lists to
// the body of the save request.
TEST_F(ProfileWindowTest, OwnedAvatarSheetSavesThroughTheStandIn)
{
    // The sample pupil owns and wears the bear avatar and owns no frame.
    const auto shown = movra::test::capture(UpdateAvatarModal::show(app.read(myRepositoryProvider)));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("updateAvatarAvatarsItem0"), 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("updateAvatarFramesEmpty")));
    EXPECT_NE(scene.find(QStringLiteral("updateAvatarFramesEmpty")), nullptr);
    // The model is taken from the modal's own property, so the selection checked below is the one
    // the taps on screen change.
    auto *model = qobject_cast<UpdateAvatarSheetModel *>(
        scene.find(QStringLiteral("updateAvatarModal"))->property("model").value<QObject *>());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->selectedAvatar(), 0);
    EXPECT_EQ(model->selectedFrame(), -1);
    shoot(QStringLiteral("update-avatar"));

    // A second tap deselects: nothing chosen.
    scene.tap(QStringLiteral("updateAvatarAvatarsItem0"));
    EXPECT_EQ(model->selectedAvatar(), -1);
    scene.tap(QStringLiteral("updateAvatarSave"));
    EXPECT_TRUE(toasted(QStringLiteral("请选择头像或头像框")));
    EXPECT_FALSE(shown->done);

    // Taking the worn avatar off and choosing it again makes it a tapped one, so its entry is sent
    // even though the pupil already wears it.
    scene.tap(QStringLiteral("updateAvatarAvatarsItem0"));
    scene.tap(QStringLiteral("updateAvatarSave"));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->done; }, 10'000));
    ASSERT_TRUE(shown->value && *shown->value);
    EXPECT_TRUE((*shown->value)->endsWith(QStringLiteral("cover_102.png"))) << (*shown->value)->toStdString();
    EXPECT_TRUE(toasted(QStringLiteral("保存成功")));
    const platform::Json saved = lastCallArgument("goods-info/upUserAvatar", "upUserDressParams");
    // No frame is owned, so the frame's entry goes out with a null goodsId next to the avatar's.
    EXPECT_EQ(saved, platform::Json::parse(R"([{"kindId": 3, "goodsId": 4102}, {"kindId": 6, "goodsId": null}])"));
}

} // namespace
} // namespace movra::features::my

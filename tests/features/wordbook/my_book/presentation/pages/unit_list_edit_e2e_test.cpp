// The unit list editor in the application's router against the in-process
// stand-in, logged in, on the seeded book: the book renamed (a ninth
// character refused), a new cover, a unit name saved by tapping a move
// button (both requests, in order), a unit added through the dialog, a row
// slid and deleted after a cancelled dialog, and a bad route. Screenshots
// at the three window sizes go to the build folder's screenshots/.

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"
#include "features/wordbook/my_book/presentation/pages/unit_list_edit_page.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"
#include "shared/upload/ali_oss_upload_service.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/layout/window_insets.h"
#include "core/toast/app_toast.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QImage>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace movra::features::wordbook::my_book::unit_list {
namespace {

using platform::Json;

class UnitListEditEndToEndTest : public wordbook::test::WordbookWindowTest
{
protected:
    UnitListEditEndToEndTest()
        : WordbookWindowTest({
              shared::aliOssUploadServiceProvider.overrideWith([](platform::Ref &ref) {
                  shared::AliOssUploadService::Options options;
                  options.allowLoopbackHttp = true;
                  return std::make_shared<shared::AliOssUploadService>(ref.watch(core::apiHttpClientProvider), options);
              }),
              selectTextbookPageHooksProvider.overrideWithValue(SelectTextbookPageHooks{
                  .pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                      // Runs when the cover is tapped. By then photo is set, although it is
                      // initialised after the base class that receives this lambda.
                      co_return std::optional<QString>(photo);
                  }}),
          })
    {
    }
    void SetUp() override
    {
        core::AppToast::resetForTests();
        // The stand-in's storage answers on the loopback.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        // The setting is shared by the whole process, so the value read above is kept for
        // TearDown. It is needed to show the uploaded cover, which is loaded back from the
        // loopback address.
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        // A real image is needed, not just a file with the right name: the first test waits until
        // the uploaded cover has been loaded and is ready to draw.
        QImage picture(60, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(photo));
        showSignedIn(
            [this](QQmlEngine &engine) {
                registerCustomWordbookListQml(engine, app);
                registerCustomWordbookDetailQml(engine, app);
            },
            wordbook::test::WindowSound::none);
        // The book with the known name has units; another book in the list serves as the empty
        // one. An id that is not found stays 0, which the tests catch with ASSERT_GT before
        // opening the page.
        const auto books = movra::test::await(app.read(wordBookRepositoryProvider)->selfWordBookData()).data;
        for (const auto &book : books.dataList.value_or(std::vector<UserSelfBookDtoBean>{})) {
            if (book.bookName == QStringLiteral("我的单词本"))
                book_ = book.bookId.value_or(0);
            else
                emptyBook_ = book.bookId.value_or(0);
        }
    }
    void TearDown() override
    {
        // Clears the inset set by the keyboard test, even when that test stops at a failed
        // assertion.
        core::setTestKeyboardInset(std::nullopt);
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        FirstUseGuideController::resetForTests();
        core::AppToast::resetForTests();
    }

    void open(const QString &query)
    {
        // The book list is put underneath first, so the editor is pushed over a page as in the
        // application.
        router().go(QStringLiteral("/wordbook/my-book-list"));
        router().push(QStringLiteral("/wordbook/unit-list-edit?") + query);
    }
    UnitListEditPage *pageModel()
    {
        return WordbookWindowTest::pageModel<UnitListEditPage>(QStringLiteral("unitListEditPage"));
    }
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> sent;
        for (const auto &call : server->calls()) {
            if (call.path != path)
                continue;
            // Without the client's own domain key.
            Json body = Json::parse(call.body);
            body.erase("domainId");
            sent.push_back(std::move(body));
        }
        return sent;
    }
    std::vector<std::string> editPaths() const
    {
        std::vector<std::string> paths;
        for (const auto &call : server->calls()) {
            // A match at position 0 means the path starts with the prefix. The unit list request
            // is left out because it reads and does not edit; a reload between two edits would
            // otherwise shift the positions that the first test compares.
            if (call.path.rfind("userSelfBookV2/", 0) == 0 && call.path != "userSelfBookV2/getSelfBookUnitList")
                paths.push_back(call.path);
        }
        return paths;
    }
    // Gives the ids in the order shown. It uses the page model without a check, so the tests call
    // it after the page's content is up.
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        for (const QVariant &unit : pageModel()->units())
            shown.push_back(unit.toMap().value(QStringLiteral("courseId")).toLongLong());
        return shown;
    }
    // Built from the id and not from the place in the list. The parts of a row add a suffix to it,
    // such as "-name", "-down" or "-delete".
    QString unitName(qint64 id) { return QStringLiteral("unit-%1").arg(id); }
    bool until(const std::function<bool()> &done) { return movra::test::runUntil(done, 10'000); }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }
    bool slideOpen(const QString &name)
    {
        // The whole drag is repeated until the row reports itself open, and the row is looked up
        // anew each time in case the list has rebuilt it. A row that is already open ends the loop
        // before another press.
        return until([&] {
            QQuickItem *row = scene.find(name);
            if (!row)
                return false;
            if (row->property("opened").toBool())
                return true;
            // For a row 300 wide the press is at x 270 and the distance is -120, sent as ten moves
            // of -12.
            const QPoint start = row->mapToScene(QPointF(row->width() * 0.9, row->height() / 2)).toPoint();
            const int distance = -static_cast<int>(row->width() * 0.4);
            QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(&scene.window, start + QPoint(distance * step / 10, 0));
            QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, start + QPoint(distance, 0));
            movra::test::processPending();
            return row->property("opened").toBool();
        });
    }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name);
    }

    // Must stay declared before photo, whose path is taken from it.
    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("cover.png"));
    qint64 book_ = 0;
    qint64 emptyBook_ = 0;
    bool loopbackBefore = false;
};

TEST_F(UnitListEditEndToEndTest, RenamesMovesAddsAndDeletes)
{
    ASSERT_GT(book_, 0);
    open(QStringLiteral("bookId=%1").arg(book_));
    ASSERT_TRUE(until([&] { return pageModel() && pageModel()->body() == QStringLiteral("content"); }));
    // Two units are the least the test needs, since it moves the first one below the second.
    ASSERT_TRUE(until([&] { return ids().size() >= 2; }));
    // The order before any move, kept as the reference for the checks below.
    const std::vector<qint64> start = ids();
    ASSERT_TRUE(scene.waitFor(unitName(start[0])));
    shootEverySize(QStringLiteral("unit-list-edit"));

    // The book's name: eight characters kept of nine typed.
    scene.tap(QStringLiteral("unitListEditNameLine"));
    ASSERT_TRUE(until([&] { return pageModel()->editingName(); }));
    QQuickItem *field = scene.find(QStringLiteral("unitListEditNameField"));
    // The field must take the focus by itself when the name line is tapped; otherwise the keys
    // typed next would go elsewhere.
    ASSERT_TRUE(field && field->hasActiveFocus());
    // Emptied first, so that the limit applies to the nine typed letters alone and not to the old
    // name as well.
    field->setProperty("text", QString());
    scene.type(QStringLiteral("unitListEditNameField"), QStringLiteral("abcdefghi"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("abcdefgh"));
    shootEverySize(QStringLiteral("unit-list-edit-name"));
    // Return is what saves the name; the request is checked after the page shows the new one.
    QTest::keyClick(&scene.window, Qt::Key_Return);
    ASSERT_TRUE(until([&] { return pageModel()->bookName() == QStringLiteral("abcdefgh"); }));
    EXPECT_EQ(asked("userSelfBookV2/editSelfBookBasic").back().dump(),
              Json({{"bookId", book_}, {"bookName", "abcdefgh"}}).dump());

    // A new cover: the uploaded address, never the local path.
    scene.tap(QStringLiteral("unitListEditCover"));
    // The rename above was the first request to this path, so the cover is the second.
    ASSERT_TRUE(until([&] { return asked("userSelfBookV2/editSelfBookBasic").size() == 2; }));
    const Json cover = asked("userSelfBookV2/editSelfBookBasic").back();
    ASSERT_TRUE(cover.contains("bookCover"));
    // A cover change sends no name, so it cannot overwrite the one just saved.
    EXPECT_FALSE(cover.contains("bookName"));
    const QString address = QString::fromStdString(cover["bookCover"].get<std::string>());
    EXPECT_NE(address, photo);
    EXPECT_TRUE(address.startsWith(QStringLiteral("http")));
    ASSERT_TRUE(until([&] { return pageModel()->bookCover() == address; }));
    EXPECT_TRUE(toasts().contains(QStringLiteral("修改成功")));
    // The uploaded picture itself, served back by the storage.
    ASSERT_TRUE(until([&] {
        // The item may not exist yet, or may have no image, while the cover is changing; both
        // cases count as not ready and the wait goes on.
        QQuickItem *shown = scene.find(QStringLiteral("unitListEditCoverImage"));
        QObject *image = shown ? shown->property("image").value<QObject *>() : nullptr;
        return image && image->property("status").toInt() == 1; // Image.Ready
    }));
    shootEverySize(QStringLiteral("unit-list-edit-cover"));

    // A unit name typed, then its move down: the rename first, then the move.
    const QString first = unitName(start[0]);
    QQuickItem *input = scene.find(first + QStringLiteral("-name"));
    ASSERT_TRUE(input);
    // Gives the name field the focus without leaving it afterwards: the tap on the move button has
    // to be what ends the editing.
    input->forceActiveFocus();
    input->setProperty("text", QString());
    scene.type(first + QStringLiteral("-name"), QStringLiteral("abcdefghijkl"));
    // Twelve letters typed, ten kept. A unit's name has a limit of ten, the book's a limit of
    // eight.
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("abcdefghij"));
    // Taken before the tap, so the two requests it causes are found at this position and the next.
    const std::size_t before = editPaths().size();
    scene.tap(first + QStringLiteral("-down"));
    // The size is tested first because the list may be shorter for a moment while it is reloaded,
    // and index 1 must exist.
    ASSERT_TRUE(until([&] { return ids().size() >= 2 && ids()[1] == start[0]; }));
    const std::vector<std::string> paths = editPaths();
    // Exactly two more: the rename must not be sent twice, once for the lost focus and once for
    // the move. Their order matters too, because a reload after a move sent first could bring back
    // the old name.
    ASSERT_EQ(paths.size(), before + 2);
    EXPECT_EQ(paths[before], "userSelfBookV2/editSelfBookUnit");
    EXPECT_EQ(paths[before + 1], "userSelfBookV2/userSelfBookUnitMove");
    EXPECT_EQ(asked("userSelfBookV2/editSelfBookUnit").back().dump(),
              Json({{"bookId", book_}, {"unitId", start[0]}, {"unitName", "abcdefghij"}}).dump());
    // The button with the "-down" suffix sends moveType 2.
    EXPECT_EQ(asked("userSelfBookV2/userSelfBookUnitMove").back().dump(),
              Json({{"bookId", book_}, {"unitId", start[0]}, {"moveType", 2}}).dump());
    // The new name must have gone along to the unit's new place, so it is looked for at index 1.
    ASSERT_TRUE(until([&] {
        return pageModel()->units().at(1).toMap().value(QStringLiteral("courseName")) == QStringLiteral("abcdefghij");
    }));

    // A unit added through the dialog.
    const std::size_t count = ids().size();
    scene.tap(QStringLiteral("unitListEditAdd"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("textInputField")));
    EXPECT_EQ(scene.textOf(QStringLiteral("textInputTitle")), QStringLiteral("新增单元"));
    scene.type(QStringLiteral("textInputField"), QStringLiteral("Unit new"));
    scene.tap(QStringLiteral("textInputConfirm"));
    ASSERT_TRUE(until([&] { return ids().size() == count + 1; }));
    EXPECT_EQ(asked("userSelfBookV2/addSelfBookUnit").back().dump(),
              Json({{"bookId", book_}, {"unitName", "Unit new"}}).dump());
    EXPECT_TRUE(toasts().contains(QStringLiteral("添加成功")));

    // Slid open; the delete dialog cancelled sends nothing, confirmed removes the unit.
    const qint64 last = ids().back();
    ASSERT_TRUE(scene.waitFor(unitName(last)));
    ASSERT_TRUE(slideOpen(unitName(last)));
    shootEverySize(QStringLiteral("unit-list-edit-slid"));
    ASSERT_TRUE(scene.tapUntil(unitName(last) + QStringLiteral("-delete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("是否删除当前单元及单元内单词？"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupCancel"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) == nullptr; }));
    // No delete was sent before in this test, so an empty list proves that the cancel sent
    // nothing.
    EXPECT_TRUE(asked("userSelfBookV2/deleteUserSelfBookUnitById").empty());
    EXPECT_EQ(ids().back(), last);
    // Whether the row stayed open after the cancel makes no difference: slideOpen() returns at
    // once for an open row and drags a closed one.
    ASSERT_TRUE(slideOpen(unitName(last)));
    ASSERT_TRUE(scene.tapUntil(unitName(last) + QStringLiteral("-delete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0, [&] { return ids().size() == count; }));
    // The request carries the name as well as the id, and the name confirms that it was the added
    // unit.
    EXPECT_EQ(asked("userSelfBookV2/deleteUserSelfBookUnitById").back().dump(),
              Json({{"bookId", book_}, {"unitId", last}, {"unitName", "Unit new"}}).dump());
}

// Leaves a typed name unsaved and then imitates the on-screen keyboard by its inset alone, first
// open and then closed. No key or tap ends the editing, so the save can be caused just by the
// closing.
TEST_F(UnitListEditEndToEndTest, ClosingTheKeyboardSavesTheUnitNameBeingEdited)
{
    ASSERT_GT(book_, 0);
    open(QStringLiteral("bookId=%1").arg(book_));
    ASSERT_TRUE(until([&] { return pageModel() && pageModel()->body() == QStringLiteral("content"); }));
    ASSERT_TRUE(until([&] { return !ids().empty(); }));
    const qint64 unit = ids().front();
    ASSERT_TRUE(scene.waitFor(unitName(unit)));
    QQuickItem *input = scene.find(unitName(unit) + QStringLiteral("-name"));
    ASSERT_TRUE(input);
    input->forceActiveFocus();
    input->setProperty("text", QString());
    scene.type(unitName(unit) + QStringLiteral("-name"), QStringLiteral("Keys gone"));

    // Opening the keyboard saves nothing; closing it takes the focus.
    QQuickItem *page = scene.find(QStringLiteral("unitListEditPage"));
    // A positive inset stands for an open keyboard.
    core::setTestKeyboardInset(300);
    // The page must have noticed the open keyboard first. It reacts to the change from open to
    // closed, so without this wait the inset could drop to 0 before the page had seen it.
    ASSERT_TRUE(until([&] { return page->property("keyboardWasVisible").toBool(); }));
    EXPECT_TRUE(input->hasActiveFocus());
    // Opening has to leave the edit alone: the focus stays in the field and nothing is sent.
    EXPECT_TRUE(asked("userSelfBookV2/editSelfBookUnit").empty());
    core::setTestKeyboardInset(0);
    ASSERT_TRUE(until([&] { return !asked("userSelfBookV2/editSelfBookUnit").empty(); }));
    // The field loses the focus when the keyboard closes, and the loss of focus saves the name.
    EXPECT_FALSE(input->hasActiveFocus());
    EXPECT_EQ(asked("userSelfBookV2/editSelfBookUnit").back().dump(),
              Json({{"bookId", book_}, {"unitId", unit}, {"unitName", "Keys gone"}}).dump());
    ASSERT_TRUE(until([&] {
        return pageModel()->units().at(0).toMap().value(QStringLiteral("courseName")) == QStringLiteral("Keys gone");
    }));
}

TEST_F(UnitListEditEndToEndTest, APreeditIsLeftWholeAndItsCommitKeepsTheLimit)
{
    ASSERT_GT(book_, 0);
    open(QStringLiteral("bookId=%1").arg(book_));
    ASSERT_TRUE(until([&] { return pageModel() && pageModel()->body() == QStringLiteral("content"); }));
    ASSERT_TRUE(until([&] { return !ids().empty(); }));
    const QString unitInput = unitName(ids().front()) + QStringLiteral("-name");
    ASSERT_TRUE(scene.waitFor(unitInput));

    // Both fields go through the same steps with their own limits. In the first case five
    // characters are typed and three more fit, in the second eight are typed and two more fit;
    // committed is the text at exactly the limit.
    const struct
    {
        const char *name;
        QString field;
        QString typed;
        QString preedit;
        QString committed;
    } cases[] = {
        {"the book's name, 8", QStringLiteral("unitListEditNameField"), QStringLiteral("书名六个字"), QStringLiteral("ni hao"),
         QStringLiteral("书名六个字你好好")},
        {"a unit's name, 10", unitInput, QStringLiteral("Unit one"), QStringLiteral("dan yuan"),
         QStringLiteral("Unit one单元")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The book's name is a plain line until it is tapped, so its field has to be opened first.
        // The unit's field is there from the start.
        if (c.field == QStringLiteral("unitListEditNameField")) {
            scene.tap(QStringLiteral("unitListEditNameLine"));
            ASSERT_TRUE(until([&] { return pageModel()->editingName(); }));
        }
        QQuickItem *field = scene.find(c.field);
        ASSERT_TRUE(field);
        field->forceActiveFocus();
        field->setProperty("text", c.typed);
        // The commit is inserted at the cursor, so the cursor goes to the end for the expected
        // text to come out in order.
        field->setProperty("cursorPosition", c.typed.size());

        // The composition is shown whole and counts for nothing yet.
        QInputMethodEvent composing(c.preedit, {});
        QCoreApplication::sendEvent(field, &composing);
        // Text and composition together exceed the limit, 5 + 6 over 8 and 8 + 8 over 10, yet
        // neither is shortened. Cutting here would break the input of letters that are about to
        // become fewer characters.
        EXPECT_EQ(field->property("text").toString(), c.typed);
        EXPECT_EQ(field->property("preeditText").toString(), c.preedit);

        // Its commit is cut at the limit.
        QInputMethodEvent commit;
        // Commits the part that still fits plus four surplus characters. For the book's name that
        // is three and four after the five typed, twelve in total, of which eight remain.
        commit.setCommitString(c.committed.mid(c.typed.size()) + QStringLiteral("多余的字"));
        QCoreApplication::sendEvent(field, &commit);
        EXPECT_EQ(field->property("text").toString(), c.committed);
        // The commit ends the composition, so nothing of it may be left beside the text.
        EXPECT_TRUE(field->property("preeditText").toString().isEmpty());
    }
}

TEST_F(UnitListEditEndToEndTest, ABookWithoutUnitsStillOffersTheAdd)
{
    ASSERT_GT(emptyBook_, 0);
    open(QStringLiteral("bookId=%1").arg(emptyBook_));
    // A book without units is still content and not an error, so the body is the same as for a
    // filled book.
    ASSERT_TRUE(until([&] { return pageModel() && pageModel()->body() == QStringLiteral("content"); }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitListEditEmpty")));
    EXPECT_TRUE(scene.find(QStringLiteral("unitListEditEmpty"))->isVisible());
    // The add button has to be visible next to the empty notice, since it is the way to give such
    // a book its first unit.
    EXPECT_TRUE(scene.find(QStringLiteral("unitListEditAdd"))->isVisible());
    shootEverySize(QStringLiteral("unit-list-edit-empty"));
}

TEST_F(UnitListEditEndToEndTest, ABadBookIdIsTheInvalidRoutePage)
{
    // Zero, text that is no number and a missing id must be refused alike.
    for (const QString &query : {QStringLiteral("bookId=0"), QStringLiteral("bookId=x"), QString()}) {
        SCOPED_TRACE(query.toStdString());
        open(query);
        // Gives the router time to build the page; without it the model could be missing just
        // because nothing had been built yet.
        movra::test::processPending();
        EXPECT_EQ(pageModel(), nullptr);
    }
}

} // namespace
} // namespace movra::features::wordbook::my_book::unit_list

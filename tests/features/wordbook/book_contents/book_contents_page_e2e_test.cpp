// The page of "/wordbook/lecture-text" in the application's router, with the
// wordbook home below it, against the in-process stand-in: a catalogue
// textbook with the disclaimer dialog and the bookshelf, an outside-reading
// book whose catalogue pages in, a self-created textbook, the edit mode of
// the self-created one (rename, move, slide-delete, a new unit, a new
// cover), failed edits, and a bad bookId.
// Screenshots of each at the three window sizes go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/book_contents/book_contents_controller.h"
#include "features/wordbook/book_contents/book_contents_page_hooks.h"
#include "features/wordbook/book_contents/book_contents_qml.h"

#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "shared/upload/ali_oss_upload_service.h"
#include "shared/widgets/app_dialogs.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

namespace movra::features::wordbook::book_contents {
namespace {

using platform::Json;

// The macro has to expand to a string literal, as the file name is joined to it by the compiler.
const QString kGeneratedCover = QStringLiteral(MOVRA_IMAGE_FIXTURES_DIR "/cover_102.png");
// Holds Chinese text in a plain char string, so it is converted with fromUtf8; fromLatin1 would
// garble the name. The id has to stay the same as the one in selfBookController().
constexpr const char *kSelfBookLocation = "/wordbook/lecture-text?bookId=9001&dataType=scanthing&name=我的课本";

tools::StandInOptions bookContentsStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

// Runs the real page in a QML scene against a local HTTP server. The container replaces just the
// HTTP client, the upload service and one page hook, so taps and keys go through the application's
// router, controller and requests. Tests act by object name and then look at the scene and at the
// calls the server has recorded.
class BookContentsPageEndToEndTest : public movra::test::StandInTest
{
protected:
    BookContentsPageEndToEndTest() : StandInTest(bookContentsStandInOptions()) {}

    void SetUp() override
    {
        // The QML types and the theme are set up before open() shows the router, since the pages
        // it creates depend on them.
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        registerBookContentsQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The switch is static and shared by every test in the process, so its old value is kept
        // here and put back in TearDown. The pictures come from the local server and would not
        // load without it.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
    }
    void TearDown() override { vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore); }

    // Shows the window and the router first and then navigates in two steps: go() sets the home
    // page and open() puts the tested location on top, which gives a later pop() a page to return
    // to.
    void open(const QString &location, QSize size = movra::test::kSceneWindowSizes[0].size)
    {
        scene.resize(size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
        router().open(location);
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }

    // Bodies of the calls to one path, in the order in which the server recorded them. Parsing is
    // told not to throw: a body that is empty or not JSON becomes a discarded value, so size()
    // still counts every call.
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                bodies.push_back(Json::parse(call.body, nullptr, false));
        }
        return bodies;
    }
    bool hasToast(const QString &message) const { return toasts().contains(message); }
    // Waits up to ten seconds at each size for the pictures, but a picture that is still loading
    // then does not fail the test. The assertion ends just this helper; the calling test goes on.
    void shootSizes(const QString &name)
    {
        ASSERT_TRUE(scene.screenshotEverySize(QStringLiteral(MOVRA_BOOK_CONTENTS_SCREENSHOT_DIR), name, [this] {
            movra::test::runUntil([&] { return picturesSettled(scene.window.contentItem()); }, 10'000);
        }));
    }
    // Walks the item tree and is false as long as one visible cover or chapter picture is loading.
    // A picture that failed counts as settled, so a broken one does not use up the whole wait.
    static bool picturesSettled(QQuickItem *item)
    {
        // In Qt Quick the children of a hidden item are hidden too, so the whole branch can be
        // skipped.
        if (!item->isVisible())
            return true;
        const QString name = item->objectName();
        if (name == QLatin1String("bookCoverPicture") || name == QLatin1String("chapterPicture")) {
            // The picture items wrap the actual image in a property, and the loading status is
            // read from that inner object.
            const auto *picture = item->property("image").value<QObject *>();
            if (picture && picture->property("status").toInt() == 2) // Image.Loading
                return false;
        }
        const auto children = item->childItems();
        return std::all_of(children.begin(), children.end(), [](QQuickItem *child) { return picturesSettled(child); });
    }
    QString textOf(const QString &name) const { return scene.textOf(name); }
    // Uses the same key as the page, so this is the page's own controller and not a second one
    // with a state of its own.
    BookContentsController &selfBookController()
    {
        return app.read(bookContentsControllerProvider({9001, router::BookContentsDataType::selfCreated}).notifier());
    }
    // Drags from the centre of the named item sideways by `distance`
    // (negative: towards the start edge).
    void slideFrom(const QString &name, qreal distance)
    {
        // The start point is worked out in scene coordinates, so the item has to be laid out
        // already; callers wait for it to appear first.
        QQuickItem *item = scene.find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
        // Ten small moves between press and release, so that the scene sees a drag and not a tap:
        // a distance of -200 gives -20, -40 and so on down to -200.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene.window, start + QPoint(int(distance * step / 10), 0));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, start + QPoint(int(distance), 0));
    }
    // Needs both the visible delete action and the card's own flag. It is false as well when the
    // card does not exist, so a negated check alone does not prove that the card is there and
    // closed.
    bool slidOpen(int unit) const
    {
        QQuickItem *action = scene.find(QStringLiteral("selfUnitDelete_%1").arg(unit));
        QQuickItem *card = scene.find(QStringLiteral("selfUnitCard_%1").arg(unit));
        return action && action->isVisible() && card && card->property("slidOpen").toBool();
    }

    // The overrides capture this and read the server when a provider is first asked for, not when
    // the container is built.
    platform::Container app{{.overrides = {
        core::apiHttpClientProvider.overrideWith(
            [this](platform::Ref &) { return makeClient(QString::fromStdString(server->baseUrl())); }),
        shared::aliOssUploadServiceProvider.overrideWith([](platform::Ref &ref) {
            // The upload goes to the local server over plain HTTP, which the service has to be
            // told to accept.
            shared::AliOssUploadService::Options options;
            options.allowLoopbackHttp = true;
            return std::make_shared<shared::AliOssUploadService>(ref.watch(core::apiHttpClientProvider), options);
        }),
        bookContentsPageHooksProvider.overrideWith([this](platform::Ref &) {
            // Starts from the default hooks and replaces just the picker, so the page's other
            // hooks stay as they are in the application.
            BookContentsPageHooks hooks = defaultBookContentsPageHooks();
            // Answers at once with a fixed picture in place of a dialog that no test could
            // operate, and counts how often the page asked.
            hooks.pickCover = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                ++coverPicks;
                co_return kGeneratedCover;
            };
            return hooks;
        })}}};
    int coverPicks = 0;
    bool loopbackBefore = false;
    // Declared after the container, so the scene and its QML engine are destroyed before the
    // container they were registered with.
    movra::test::QuickScene scene;
};

// The location has no dataType, so the page opens as a textbook. The test goes through the
// disclaimer, the bookshelf and a unit in turn.
TEST_F(BookContentsPageEndToEndTest, ACatalogueTextbookShowsItsUnitsAndTheRestrictedDisclaimer)
{
    open(QStringLiteral("/wordbook/lecture-text?bookId=101&name=学课文"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitCard_0"), 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("disclaimerBubble")));
    EXPECT_TRUE(scene.find(QStringLiteral("disclaimerBubble"))->isVisible());
    EXPECT_TRUE(scene.find(QStringLiteral("bookshelfButton"))->isVisible()); // the sample's status is 0
    shootSizes(QStringLiteral("book-contents-textbook"));

    scene.tap(QStringLiteral("disclaimerBubble"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("ruleRichText"), 10'000));
    // Reads the text that was handed to the rich text item. The wording has to be there, while a
    // picture address, a link or script text must not have come through.
    const QString shown = scene.find(QStringLiteral("ruleRichText"))->property("text").toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("免责声明")));
    EXPECT_FALSE(shown.contains(QStringLiteral("tracker.png")));
    EXPECT_FALSE(shown.contains(QStringLiteral("href")));
    EXPECT_FALSE(shown.contains(QStringLiteral("alert")));
    shootSizes(QStringLiteral("book-contents-disclaimer"));
    scene.tap(QStringLiteral("tipsConfirm"));
    // The dialog has to be gone before the next tap, because while it is open it lies over the
    // bookshelf button.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("aiUseTipsDialog")));

    scene.tap(QStringLiteral("bookshelfButton"));
    // The toast follows the server's answer, so once it is there the request has been recorded and
    // can be read.
    ASSERT_TRUE(movra::test::runUntil([&] { return hasToast(QStringLiteral("添加成功")); }, 10'000));
    EXPECT_EQ(asked("read-book-info/addUserReadBookshelf").back().dump(),
              Json({{"readKindType", 1}, {"textBookId", 101}}).dump());

    scene.tap(QStringLiteral("unitCard_0"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == "/sentence/lecture-text-details"; }, 10'000));
    EXPECT_TRUE(router().currentUri().contains(QStringLiteral("storageType=1")));
}

// Pages the catalogue in by scrolling, opens a chapter and comes back, and ends on the
// introduction tab.
TEST_F(BookContentsPageEndToEndTest, AnOutsideReadingBookPagesItsCatalogueInAndOpensAChapter)
{
    open(QStringLiteral("/wordbook/lecture-text?bookId=7001&dataType=outsideReading&name=Fox&disclaimer=说明"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("catalogueItem_0"), 10'000));
    // The location carries a disclaimer name, yet the bubble must not show for this kind. An item
    // that was not created is as good as a hidden one.
    QQuickItem *bubble = scene.find(QStringLiteral("disclaimerBubble"));
    EXPECT_TRUE(bubble == nullptr || !bubble->isVisible());
    EXPECT_TRUE(scene.find(QStringLiteral("bookshelfButton"))->isVisible());
    shootSizes(QStringLiteral("book-contents-outside-reading"));

    // Scrolling to the end brings pages 2 and 3, then no more. The list's
    // end moves as its rows are measured, so the view is put there each
    // time (and moved, so that the refresh sees the scroll).
    ASSERT_TRUE(movra::test::runUntil([&] {
        if (QQuickItem *list = scene.find(QStringLiteral("catalogueList"))) {
            const double before = list->property("contentY").toDouble();
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            // If the list is at its end already, positioning it there changes nothing and no
            // scroll is noticed. Moving it up by one first makes the second call a real change.
            if (list->property("contentY").toDouble() == before) {
                list->setProperty("contentY", before - 1);
                QMetaObject::invokeMethod(list, "positionViewAtEnd");
            }
        }
        // Both conditions are needed: the third request may have been sent before its rows exist.
        // Item 29 is the last of the 30 chapters, counted from 0.
        return asked("read-book-info/bookDetailData").size() >= 3 && scene.find(QStringLiteral("catalogueItem_29"));
    }, 20'000)) << asked("read-book-info/bookDetailData").size() << " pages asked";
    EXPECT_EQ(asked("read-book-info/bookDetailData").back()["pageNumber"], 3);
    scene.find(QStringLiteral("catalogueList"))->setProperty("contentY", 0);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("catalogueItem_0")));
    // After the jump to the top the first row may exist but still lie above the window. The tap
    // goes to a point in the scene, so the row's middle has to be at a positive height first.
    ASSERT_TRUE(movra::test::runUntil([&] {
        QQuickItem *first = scene.find(QStringLiteral("catalogueItem_0"));
        return first && first->mapToScene(QPointF(0, first->height() / 2)).y() > 0;
    }));
    ASSERT_TRUE(scene.waitForFrame());

    scene.tap(QStringLiteral("catalogueItem_0"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == "/sentence/outside-reading-detail"; }, 10'000));
    EXPECT_TRUE(router().currentUri().contains(QStringLiteral("catalogueId=7001001")));
    router().pop();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("catalogueItem_0")));
    // The chapter that was opened stays marked after the return, so the page has kept its state
    // under the detail page.
    EXPECT_EQ(scene.find(QStringLiteral("catalogueItem_0"))->property("selected").toBool(), true);

    scene.tap(QStringLiteral("tab1"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("catalogueArticleCount")));
    // The count covers the whole book and agrees with the last row, catalogueItem_29, found above.
    EXPECT_EQ(textOf(QStringLiteral("catalogueArticleCount")), QStringLiteral("共30篇文章"));
    shootSizes(QStringLiteral("book-contents-outside-reading-intro"));
}

// Checks that the list on screen follows the server: after each edit the test waits for the new
// text or for the edit to end before it goes on.
TEST_F(BookContentsPageEndToEndTest, ASelfCreatedTextbooksUnitsAreRenamedAndMovedOnTheServerFirst)
{
    open(QString::fromUtf8(kSelfBookLocation));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selfUnitCard_0"), 10'000));
    EXPECT_EQ(textOf(QStringLiteral("selfUnitName_0")), QStringLiteral("Unit 1 Hello"));
    shootSizes(QStringLiteral("book-contents-self"));

    scene.tap(QStringLiteral("selfUnitEditToggle"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitMoveDown_0")));
    // The third page row of the first unit shows up in edit mode, so waiting for it means that the
    // rows are built before the screenshot.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selfPageRow_0_2")));
    shootSizes(QStringLiteral("book-contents-self-edit"));

    // Rename unit 0.
    scene.tap(QStringLiteral("selfUnitEditName_0"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selfUnitNameField")));
    QQuickItem *input = scene.find(QStringLiteral("selfNameInput"));
    ASSERT_NE(input, nullptr);
    // Key events go to the item that has the focus. Typed too early, the first letters would be
    // lost and the cut-off text would differ.
    ASSERT_TRUE(movra::test::runUntil([&] { return input->hasActiveFocus(); }));
    input->setProperty("text", QString());
    // Typed key by key, as a user would, to meet the length limit: of the 20 characters the first
    // ten remain, "Hello " being six and "Agai" four.
    for (const char key : std::string("Hello Again Everyone"))
        QTest::keyClick(&scene.window, key);
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Hello Agai")); // cut at 10
    QTest::keyClick(&scene.window, Qt::Key_Return);
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return textOf(QStringLiteral("selfUnitEditName_0")) == QStringLiteral("Hello Agai"); }, 10'000));
    // Return commits and the field closes; the closing must not commit the name a second time.
    EXPECT_EQ(asked("userSelfTextBook/updateSelfTextBookUnit").size(), 1u);

    // Move unit 0 down; the first unit's dimmed up button still sends.
    scene.tap(QStringLiteral("unitMoveDown_0"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return textOf(QStringLiteral("selfUnitEditName_1")) == QStringLiteral("Hello Agai"); }, 10'000));
    scene.tap(QStringLiteral("unitMoveUp_0"));
    // The server records the call before the page has dealt with the answer. Waiting for the edit
    // to end as well makes sure that the order read below is the final one.
    ASSERT_TRUE(movra::test::runUntil([&] {
        return asked("userSelfTextBook/topSelfTextBookUnit").size() == 2 && !selfBookController().editInFlight();
    }, 10'000));
    // Unit 2 came first through the move down and stays there, as the move up from the first place
    // changes nothing.
    EXPECT_EQ(textOf(QStringLiteral("selfUnitEditName_0")), QStringLiteral("Unit 2 School"));

}

// Follows one book through a slide, a delete, a new unit and a new cover. The steps build on each
// other: the new unit takes index 2, which the deleted one has left.
TEST_F(BookContentsPageEndToEndTest, ASelfCreatedTextbookLosesASlidUnitGainsANewOneAndTakesANewCover)
{
    open(QString::fromUtf8(kSelfBookLocation));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selfUnitCard_2"), 10'000));
    scene.tap(QStringLiteral("selfUnitEditToggle"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitMoveDown_0")));
    // The slide needs the positions of the edit mode's buttons, which are settled once a frame has
    // been drawn.
    ASSERT_TRUE(scene.waitForFrame());

    // A slide starting on a move button slides the card and sends no move;
    // slid back, the card closes.
    slideFrom(QStringLiteral("unitMoveDown_2"), -200);
    ASSERT_TRUE(movra::test::runUntil([&] { return slidOpen(2); }));
    slideFrom(QStringLiteral("unitMoveDown_2"), 200);
    ASSERT_TRUE(movra::test::runUntil([&] { return !slidOpen(2); }));
    // Neither slide may count as a press of the button it began on, even though the press and the
    // release of the mouse both belong to the same gesture.
    EXPECT_TRUE(asked("userSelfTextBook/topSelfTextBookUnit").empty());

    // Slid towards the start edge from its name row, the last unit
    // uncovers its delete action (the name's field does not open); it goes
    // after the confirmation.
    slideFrom(QStringLiteral("selfUnitEditName_2"), -200);
    ASSERT_TRUE(movra::test::runUntil([&] { return slidOpen(2); }));
    // The slide started on the name, where a tap would open the editor.
    EXPECT_EQ(scene.find(QStringLiteral("selfUnitNameField")), nullptr);
    ASSERT_TRUE(scene.waitForFrame());
    scene.screenshot(QStringLiteral(MOVRA_BOOK_CONTENTS_SCREENSHOT_DIR), QStringLiteral("book-contents-self-slid-phone"));
    scene.tap(QStringLiteral("selfUnitDelete_2"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog"), 10'000));
    EXPECT_EQ(textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("是否从列表移除当前内容？"));
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("selfUnitCard_2"), 10'000));
    ASSERT_EQ(asked("userSelfTextBook/delUserSelfTextBookUnitPage").size(), 1u);
    // The unit's own id is sent and not its index; type 1 marks it as a unit.
    EXPECT_EQ(asked("userSelfTextBook/delUserSelfTextBookUnitPage").front().dump(),
              Json({{"autoId", 90013}, {"type", 1}}).dump());
    EXPECT_EQ(textOf(QStringLiteral("selfUnitEditName_1")), QStringLiteral("Unit 2 School"));

    // A new unit through the name dialog, at the end of the list.
    scene.tap(QStringLiteral("addUnitButton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("addBookField"), 10'000));
    // The leading blank is there on purpose: the request and the list below must have the trimmed
    // name.
    scene.find(QStringLiteral("addBookField"))->setProperty("text", QStringLiteral(" Unit Four"));
    scene.tap(QStringLiteral("addUnitConfirm"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return textOf(QStringLiteral("selfUnitEditName_2")) == QStringLiteral("Unit Four"); }, 10'000));
    EXPECT_EQ(asked("userSelfTextBook/addUserSelfTextBookUnit").back().dump(),
              Json({{"bookId", 9001}, {"unitName", "Unit Four"}}).dump());
    EXPECT_TRUE(hasToast(QStringLiteral("添加成功")));

    // A new cover: the generated picture is uploaded, then the book takes
    // its address.
    scene.tap(QStringLiteral("coverEditStrip"));
    // The success toast comes at the end of the whole chain of picking, uploading and saving, so
    // one wait covers all three.
    ASSERT_TRUE(movra::test::runUntil([&] { return hasToast(QStringLiteral("修改成功")); }, 10'000));
    EXPECT_EQ(coverPicks, 1);
    ASSERT_EQ(asked("userSelfTextBook/editBookBasic").size(), 1u);
    const Json edit = asked("userSelfTextBook/editBookBasic").front();
    EXPECT_EQ(edit["bookId"], 9001);
    ASSERT_TRUE(edit["bookCover"].is_string());
    const QString cover = QString::fromStdString(edit["bookCover"].get<std::string>());
    // The upload went to the local server, so the new address starts with its base URL. The old
    // cover may come from the same server, which is why its file name is ruled out separately.
    EXPECT_TRUE(cover.startsWith(QString::fromStdString(server->baseUrl()))) << cover.toStdString();
    EXPECT_FALSE(cover.endsWith(QStringLiteral("cover_301.png"))) << "the upload's address, not the old cover";
    // The saved address must also reach the picture on the page; waiting for it keeps the old
    // cover out of the screenshots.
    ASSERT_TRUE(movra::test::runUntil([&] {
        QQuickItem *picture = scene.find(QStringLiteral("bookCoverPicture"));
        return picture && picture->property("url").toString() == cover;
    }, 10'000));
    shootSizes(QStringLiteral("book-contents-self-edited"));
}

// Rules make the server answer one path with an error. The page shows its own fixed toast and not
// the server's message, and leaves what is on screen unchanged.
TEST_F(BookContentsPageEndToEndTest, FailedEditsKeepTheListWithTheirToasts)
{
    open(QString::fromUtf8(kSelfBookLocation));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selfUnitCard_0"), 10'000));
    scene.tap(QStringLiteral("selfUnitEditToggle"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitMoveDown_0")));
    rule({{"path", "userSelfTextBook/topSelfTextBookUnit"}, {"code", 500}, {"msg", "busy"}});
    scene.tap(QStringLiteral("unitMoveDown_0"));
    ASSERT_TRUE(movra::test::runUntil([&] { return hasToast(QStringLiteral("移动失败")); }, 10'000));
    EXPECT_EQ(textOf(QStringLiteral("selfUnitEditName_0")), QStringLiteral("Unit 1 Hello"));

    rule({{"path", "ali-oss/getBookCoverBackToken"}, {"code", 500}, {"msg", "no token"}});
    scene.tap(QStringLiteral("coverEditStrip"));
    ASSERT_TRUE(movra::test::runUntil([&] { return hasToast(QStringLiteral("上传失败")); }, 10'000));
    // The upload stops at the token, so the book itself is not edited.
    EXPECT_TRUE(asked("userSelfTextBook/editBookBasic").empty());
}

// Zero, text that is not a number and no id at all lead to the same message. The kind makes no
// difference, as the second location shows.
TEST_F(BookContentsPageEndToEndTest, ABadBookIdShowsTheInvalidRoutePage)
{
    for (const char *location : {"/wordbook/lecture-text?bookId=0", "/wordbook/lecture-text?bookId=abc&dataType=scanthing",
                                 "/wordbook/lecture-text"}) {
        SCOPED_TRACE(location);
        open(QString::fromLatin1(location));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("invalidRouteMessage"), 10'000));
        EXPECT_EQ(textOf(QStringLiteral("invalidRouteMessage")), QStringLiteral("页面链接参数不完整，请返回重新进入"));
        // The contents page must not be created at all, so no request for an unusable book can
        // come from it.
        EXPECT_EQ(scene.find(QStringLiteral("bookContentsPage")), nullptr);
    }
}

} // namespace
} // namespace movra::features::wordbook::book_contents

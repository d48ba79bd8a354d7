// The photo-reading library in the application's router against the
// in-process stand-in and its generated covers, on the fake clock: the list
// with its upload card, edit mode, a move-up that stays busy through its
// transition, a rename through the name dialog, a delete after its
// confirmation, and the silent refresh when the page shows again.
// Screenshots at the three window sizes go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/photo_reading_library/photo_reading_library_page.h"
#include "features/wordbook/photo_reading_library/photo_reading_library_qml.h"

#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace movra::features::wordbook::photo_reading_library {
namespace {

using platform::Json;

tools::StandInOptions libraryStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

// Walks the item tree depth first and answers false as soon as one visible cover is still loading.
// A hidden item counts as settled together with everything below it, and so does a cover without
// an image object or whose image failed, because status 2 alone is waited for.
bool libraryPicturesSettled(QQuickItem *item)
{
    if (!item->isVisible())
        return true;
    if (item->objectName() == QLatin1String("textbookCover")) {
        const auto *picture = item->property("image").value<QObject *>();
        if (picture && picture->property("status").toInt() == 2) // Image.Loading
            return false;
    }
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), [](QQuickItem *child) { return libraryPicturesSettled(child); });
}

class PhotoReadingLibraryEndToEndTest : public movra::test::StandInTest
{
protected:
    // The options come from a free function because the base is constructed before any member of
    // this class exists. The server it sets up is therefore there when the app member's override
    // needs its address.
    PhotoReadingLibraryEndToEndTest() : StandInTest(libraryStandInOptions()) {}

    // The engine gets its registrations, theme and guide flags before showRouter puts pages on it,
    // and the window is sized and shown first. Navigation comes last, once the dialog layer is
    // attached and a frame has run.
    void SetUp() override
    {
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        registerPhotoReadingLibraryQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Both callbacks of the store answer true for any guide kind, so no flag saved on the
        // machine influences the run.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        FirstUseGuideController::resetForTests();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Collects the bodies sent to exactly this path, in call order, so front() is the earliest
    // request. Parsing is told not to throw: an unreadable body becomes a discarded value and
    // still counts towards size().
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                bodies.push_back(Json::parse(call.body, nullptr, false));
        }
        return bodies;
    }
    // Gives null when the page is not in the scene or its model has another type. The test
    // dereferences the result directly, so it may be called only while the library page is
    // present.
    PhotoReadingLibraryPage *pageModel()
    {
        QQuickItem *page = scene.find(QStringLiteral("photoReadingLibraryPage"));
        return page ? qobject_cast<PhotoReadingLibraryPage *>(page->property("model").value<QObject *>()) : nullptr;
    }
    // The names the grid shows, once no cell is mid-transition.
    std::vector<QString> shownNames()
    {
        std::vector<QString> names;
        for (QQuickItem *name : scene.findAll(QStringLiteral("textbookName")))
            names.push_back(name->property("text").toString());
        return names;
    }
    // Polls until names, order and length all match, which lets the list pass through intermediate
    // states after a reload or a swap.
    bool showsNames(const std::vector<QString> &names)
    {
        return movra::test::runUntil([&] { return shownNames() == names; }, 10'000);
    }
    // The callback lets covers finish before a picture is taken. Its wait result is dropped, so a
    // cover that keeps loading delays the screenshot without failing the test.
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_LIBRARY_SCREENSHOT_DIR), name, [this] {
            movra::test::runUntil([&] { return libraryPicturesSettled(scene.window.contentItem()); }, 10'000);
        });
    }

    // The 420 ms transition wait runs on it.
    platform::FakeClock clock{QDateTime::currentMSecsSinceEpoch()};
    // Holds a reference to the clock above it, so it must stay declared after it. The container
    // and scene follow, which means they are destroyed while the fake clock is still installed.
    platform::ScopedClock scopedClock{clock};
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    bool loopbackBefore = false;
    // Declared last so that it is destroyed first: its QML engine was registered against app,
    // which must outlive it.
    movra::test::QuickScene scene;
};

TEST_F(PhotoReadingLibraryEndToEndTest, TheLibraryIsEditedMovedUpRenamedDeletedAndRefreshedOnReturn)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("disclaimer"), QStringLiteral("免责声明"));
    // The disclaimer is not ASCII, so the query is percent-encoded before it becomes part of the
    // location. The same text is expected again, decoded, on the book's page further down.
    router().open(QStringLiteral("/wordbook/learn-sentences?") + query.toString(QUrl::FullyEncoded));
    const std::vector<QString> first{QStringLiteral("我的英语课本"), QStringLiteral("三年级下册课文"),
                                     QStringLiteral("Reading Club Level 1"), QStringLiteral("暑假英语阅读")};
    ASSERT_TRUE(showsNames(first));
    EXPECT_EQ(scene.findAll(QStringLiteral("uploadEntryCard")).size(), 1u) << "the stand-in answers canAddBook 1";
    EXPECT_EQ(scene.findAll(QStringLiteral("textbookStudyButton")).size(), 4u);
    EXPECT_TRUE(scene.findAll(QStringLiteral("textbookEditBar")).empty());
    shootEverySize(QStringLiteral("photo-library"));

    // Edit mode: no study buttons, move-up on every book but the first.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("libraryEditAction"), 0, [&] { return pageModel()->editMode(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("textbookStudyButton")).empty(); }));
    // Since the first book has no move-up button, button 0 belongs to the book at index 1, button
    // 1 to the one at index 2, and so on.
    EXPECT_EQ(scene.findAll(QStringLiteral("textbookMoveUp")).size(), 3u);
    EXPECT_EQ(scene.findAll(QStringLiteral("textbookRename")).size(), 4u);
    EXPECT_EQ(scene.findAll(QStringLiteral("textbookDelete")).size(), 4u);
    shootEverySize(QStringLiteral("photo-library-edit"));

    // The second book rises; the page stays busy through the 420 ms
    // transition, and another move-up meanwhile is ignored.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("textbookMoveUp"), 0,
                         [&] { return !asked("userSelfTextBook/topSelfTextBook").empty(); }));
    // Button 0 was tapped, so the id sent is that of the second book, 9002.
    EXPECT_EQ(asked("userSelfTextBook/topSelfTextBook").front().dump(), Json({{"bookId", 9002}}).dump());
    const std::vector<QString> risen{first[1], first[0], first[2], first[3]};
    ASSERT_TRUE(showsNames(risen));
    // The swap is already visible, yet the page is still busy: its wait runs on the fake clock,
    // which nothing has advanced. Taking a screenshot here cannot let the transition run out.
    ASSERT_TRUE(pageModel()->moving());
    EXPECT_EQ(pageModel()->movingIndex(), 1);
    scene.screenshot(QStringLiteral(MOVRA_LIBRARY_SCREENSHOT_DIR), QStringLiteral("photo-library-moved-phone"));
    // Looked up again because the list has changed since the tap. Entry 1 is the button of the
    // third book.
    const auto moveUps = scene.findAll(QStringLiteral("textbookMoveUp"));
    ASSERT_EQ(moveUps.size(), 3u);
    const QPointF third = moveUps[1]->mapToScene(QPointF(moveUps[1]->width() / 2, moveUps[1]->height() / 2));
    // A bare click, because tapUntil needs a condition that comes true and here nothing should
    // change.
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, third.toPoint());
    movra::test::processPending();
    EXPECT_EQ(pageModel()->movingIndex(), 1) << "a move-up while one runs is ignored";
    // One millisecond short of the full wait, 419 of 420, must still be busy; the next one ends
    // it. This pins the length exactly.
    clock.advance(platform::Millis(PhotoReadingLibraryPage::kItemTransitionMs - 1));
    EXPECT_TRUE(pageModel()->moving());
    clock.advance(platform::Millis(1));
    ASSERT_TRUE(movra::test::runUntil([&] { return !pageModel()->moving(); }));
    EXPECT_EQ(pageModel()->movingIndex(), -1);
    // Still one request in total, which shows that the click during the transition sent nothing.
    EXPECT_EQ(asked("userSelfTextBook/topSelfTextBook").size(), 1u);

    // Rename the first book through the name dialog.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("textbookRename"), 0, [&] { return scene.find(QStringLiteral("addBookField")); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookTitle")), QStringLiteral("修改教材名称"));
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookField")), risen[0]);
    // The leading space is deliberate input: the request below must carry "Reading 1" without it.
    scene.find(QStringLiteral("addBookField"))->setProperty("text", QStringLiteral(" Reading 1"));
    shootEverySize(QStringLiteral("photo-library-rename"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addBookConfirm"), 0,
                         [&] { return !asked("userSelfTextBook/editBookBasic").empty(); }));
    EXPECT_EQ(asked("userSelfTextBook/editBookBasic").front().dump(),
              Json({{"bookId", 9002}, {"bookName", "Reading 1"}}).dump());
    const std::vector<QString> renamed{QStringLiteral("Reading 1"), first[0], first[2], first[3]};
    ASSERT_TRUE(showsNames(renamed));

    // Delete the first book: asked first, then gone after the reload.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("textbookDelete"), 0, [&] { return scene.find(QStringLiteral("confirmPopupDialog")); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("确定删除吗？"));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("《Reading 1》删除操作无法撤回。"));
    shootEverySize(QStringLiteral("photo-library-delete"));
    // Taken before confirming, so that the comparison after the deletion proves the list was
    // fetched again and not just edited locally.
    const std::size_t listsBefore = asked("userSelfTextBook/selectHomeBookList").size();
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                         [&] { return !asked("userSelfTextBook/deleteSelfTextBook").empty(); }));
    EXPECT_EQ(asked("userSelfTextBook/deleteSelfTextBook").front().dump(), Json({{"bookId", 9002}}).dump());
    ASSERT_TRUE(showsNames({first[0], first[2], first[3]}));
    EXPECT_GT(asked("userSelfTextBook/selectHomeBookList").size(), listsBefore);
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("删除成功")); }));

    // Open the first book outside edit mode; back on the page the list
    // reloads without a loading view, here to an empty list that may not
    // grow: no upload card, no edit action.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("libraryEditAction"), 0, [&] { return !pageModel()->editMode(); }));
    // Study buttons are absent in edit mode, which is why it was left first.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("textbookStudyButton"), 0, [&] {
        return router().currentMatchedLocation() == QStringLiteral("/wordbook/lecture-text");
    }));
    const QUrlQuery opened(QUrl(router().currentUri()));
    // With 9002 deleted, the first book is 9001 again.
    EXPECT_EQ(opened.queryItemValue(QStringLiteral("bookId")), QStringLiteral("9001"));
    EXPECT_EQ(opened.queryItemValue(QStringLiteral("dataType")), QStringLiteral("scanthing"));
    EXPECT_EQ(opened.queryItemValue(QStringLiteral("disclaimer"), QUrl::FullyDecoded), QStringLiteral("免责声明"));
    // Must be in place before pop(), because returning to the page triggers the reload. The answer
    // has no list at all, which the page has to treat as an empty one.
    rule({{"path", "userSelfTextBook/selectHomeBookList"}, {"data", {{"canAddBook", 0}}}});
    const std::size_t listsOnReturn = asked("userSelfTextBook/selectHomeBookList").size();
    router().pop();
    // Latched across the polls, so a skeleton that appears briefly and is gone before the empty
    // view arrives is still caught.
    bool loadingShown = false;
    ASSERT_TRUE(movra::test::runUntil([&] {
        loadingShown = loadingShown || !scene.findAll(QStringLiteral("photoReadingLibrarySkeleton")).empty();
        return !scene.findAll(QStringLiteral("emptyTextbooksView")).empty();
    }, 10'000));
    EXPECT_FALSE(loadingShown);
    // Exactly one reload for one return; a second request would fail here.
    EXPECT_EQ(asked("userSelfTextBook/selectHomeBookList").size(), listsOnReturn + 1);
    EXPECT_TRUE(scene.findAll(QStringLiteral("uploadEntryCard")).empty());
    EXPECT_TRUE(scene.findAll(QStringLiteral("libraryEditAction")).empty());
    EXPECT_TRUE(shownNames().empty());
    shootEverySize(QStringLiteral("photo-library-empty"));
}

} // namespace
} // namespace movra::features::wordbook::photo_reading_library

// The plan book list in the application's router against the in-process
// stand-in, logged in: the plan book in use (its id in the route) wears
// the badge and keeps no delete icon, the history pages through 10, 10 and
// 4 books, a removal waits for the confirmation, a choice closes the page,
// a second tap while a choice or removal runs is ignored, counts fall back
// to the book's own, and an empty or failed list still offers "添加词书".
// Screenshots go to the build folder's screenshots/ when the platform can
// draw.

#include "features/plan/plan_book_list/plan_book_list_page.h"
#include "features/plan/plan_book_list/plan_book_list_qml.h"

#include "features/account/data/account_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "shared/widgets/app_dialogs.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace movra::features::plan::plan_book_list {
namespace {

using platform::Json;

constexpr const char *kPlanPhone = "13800000001";
constexpr const char *kHistory = "userSelfBookV2/loadUserHistorySelfBook";
constexpr const char *kProgress = "userSelfBookV2/loadUserHistorySelfBookProgress";
constexpr const char *kRemove = "userSelfBookV2/delUserHistorySelfBookRecord";
constexpr const char *kChoice = "userBookPlanUnit/addChoice";

// A function, because the base class takes the options in its constructor, before the members of
// the fixture exist.
tools::StandInOptions planBookListStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class PlanBookListWindowTest : public movra::test::StandInTest
{
protected:
    PlanBookListWindowTest() : StandInTest(planBookListStandInOptions()) {}

    void SetUp() override
    {
        // The covers are the stand-in's loopback http.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        // The QML types are registered before the router is shown, because its pages are built
        // from them.
        registerPlanBookListQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The session is set up before the router is first read below.
        login();
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        // Gives the history page something to lie on. Closing it must lead back here, which the
        // choice test checks.
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override { vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore); }
    void login()
    {
        auto &accounts = *app.read(account::accountRepositoryProvider);
        // The code is asked for first, then the phone logs in with it, and the reply's token opens
        // the session.
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kPlanPhone)));
        const auto reply =
            movra::test::await(accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kPlanPhone)})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    void open(const QString &query)
    {
        router().open(QStringLiteral("/plan/history") + query);
        // A failed ASSERT here leaves this helper only, and the calling test goes on. It also
        // waits for a first row, not for all of them, so tests wait for the row count themselves.
        ASSERT_TRUE(scene.waitFor(QStringLiteral("planBookListItem"), 10'000));
    }
    std::vector<std::string> bodiesOf(const std::string &path) const
    {
        std::vector<std::string> bodies;
        // Without the "domainId" the client adds to every body.
        for (const auto &call : server->calls()) {
            if (call.path != path)
                continue;
            // A body that does not parse must not throw here; it then fails the comparison in the
            // test.
            Json body = Json::parse(call.body, nullptr, false);
            if (body.is_object())
                body.erase("domainId");
            bodies.push_back(body.dump());
        }
        return bodies;
    }
    int rowCount() const
    {
        QQuickItem *grid = scene.find(QStringLiteral("planBookGrid"));
        // -1 tells a page without the grid from a grid without rows.
        return grid ? grid->property("itemCount").toInt() : -1;
    }
    // Counts the items found in the scene, while rowCount() asks the grid how many rows it has.
    // The two can differ for some frames after a page arrives.
    std::size_t shownCount(const char *name) const { return scene.findAll(QString::fromLatin1(name)).size(); }
    // The rows are laid out over a few frames: waits until `count` items of that name show.
    bool shows(const char *name, std::size_t count) const
    {
        return movra::test::runUntil([&] { return shownCount(name) == count; }, 10'000);
    }
    // Scrolls to the end until the list holds `count` rows.
    bool loadsUpTo(int count)
    {
        return movra::test::runUntil(
            [&] {
                // Checked before scrolling, so once the count is reached this adds no further
                // scroll. A list that grows past count never matches and runs into the timeout.
                if (rowCount() == count)
                    return true;
                scrollToEnd();
                return false;
            },
            10'000);
    }
    // From the top to the end, so that the end is reached anew.
    void scrollToEnd()
    {
        if (QQuickItem *list = scene.find(QStringLiteral("planBookListView"))) {
            // Setting a property to the value it already has signals no change, so a second move
            // to the same end would go unnoticed without the jump to the top.
            list->setProperty("contentY", 0);
            const qreal end = list->property("contentHeight").toReal() - list->height();
            // Content shorter than the view would give a negative end, so 0 is the least.
            list->setProperty("contentY", std::max<qreal>(0, end));
        }
    }
    int rowsOfBook103() const
    {
        int count = 0;
        for (QQuickItem *item : scene.findAll(QStringLiteral("planBookListItem"))) {
            // Both texts have to match for a row to count; each match adds 1.
            count += item->property("name").toString() == QStringLiteral("四年级上册") &&
                     item->property("desc").toString() == QStringLiteral("新起点出版社");
        }
        return count;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_PLAN_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }
    // The history answers these books and counts once.
    void answerOnce(Json books, Json progress, qint64 haveNextPage = 2)
    {
        rule({{"path", kHistory}, {"times", 1}, {"data", {{"data", std::move(books)}, {"haveNextPage", haveNextPage}}}});
        rule({{"path", kProgress}, {"times", 1}, {"data", {{"list", std::move(progress)}, {"total", 0}}}});
    }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
    bool loopbackBefore = false;
};

TEST_F(PlanBookListWindowTest, ThePlanBookInUseKeepsItsBadgeAndTheHistoryPagesToItsEnd)
{
    // The skeleton first, while a slow first page is on its way.
    rule({{"path", kHistory}, {"delayMs", 3'000}, {"times", 1}});
    router().open(QStringLiteral("/plan/history?bookId=101"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planBookListSkeleton"), 10'000));
    shoot(QStringLiteral("plan-book-list-skeleton"));

    ASSERT_TRUE(scene.waitFor(QStringLiteral("planBookListItem"), 10'000));
    // A row may show before the grid has its full count, so the count is waited for as well.
    ASSERT_TRUE(movra::test::runUntil([&] { return rowCount() == 10; }, 10'000));
    // Book 101 (first) is the plan book: the badge, and no delete icon on its row.
    ASSERT_TRUE(shows("planBookListItem", 10u));
    EXPECT_TRUE(shows("planBookListLearningBadge", 1u));
    // Ten rows, one of them the plan book, leave nine delete icons.
    EXPECT_TRUE(shows("planBookListDelete", 9u));
    const auto items = scene.findAll(QStringLiteral("planBookListItem"));
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items.front()->property("isCurrent").toBool());
    shoot(QStringLiteral("plan-book-list"));

    // Two steps, because each page has to arrive before the next one can be asked for: 10 and 10,
    // then the last 4.
    ASSERT_TRUE(loadsUpTo(20));
    ASSERT_TRUE(loadsUpTo(24));
    // The exact list also shows that repeated scrolling to the end asked no page twice.
    EXPECT_EQ(bodiesOf(kHistory), (std::vector<std::string>{R"({"pageNo":1,"pageSize":10})",
                                                            R"({"pageNo":2,"pageSize":10})",
                                                            R"({"pageNo":3,"pageSize":10})"}));
    // Each page of books brings one request for its counts.
    EXPECT_EQ(bodiesOf(kProgress).size(), 3u);
    EXPECT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("refreshFooterText")) == QStringLiteral("没有更多了"); }, 5'000));
    shoot(QStringLiteral("plan-book-list-end"));
}

TEST_F(PlanBookListWindowTest, ARemovalWaitsForTheConfirmationAndDropsEveryEntryOfTheBook)
{
    open(QStringLiteral("?bookId=101"));
    ASSERT_TRUE(movra::test::runUntil([&] { return rowCount() == 10; }, 10'000));

    // Book 103 is listed twice (pages 1 and 3); its delete icon is the second one shown.
    ASSERT_TRUE(shows("planBookListItem", 10u));
    // One row for now: the second entry is on page 3, which is not loaded yet.
    EXPECT_EQ(rowsOfBook103(), 1);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("planBookListDeleteTap"), 1,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("移除"));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("是否从列表移除当前词书？"));
    shoot(QStringLiteral("plan-book-list-confirm"));
    // Cancelling has to leave both sides alone: no request is sent and the list keeps its ten
    // rows.
    scene.tap(QStringLiteral("confirmPopupCancel"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("confirmPopupDialog"), 10'000));
    EXPECT_TRUE(bodiesOf(kRemove).empty());
    EXPECT_EQ(rowCount(), 10);

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("planBookListDeleteTap"), 1,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    // Only this tap sends the removal. The toast is waited for because it comes after the server's
    // answer.
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("删除成功")); }, 10'000));
    EXPECT_EQ(bodiesOf(kRemove), (std::vector<std::string>{R"({"bookId":103,"bookType":1})"}));
    // Just one of the book's two entries was loaded, so the list goes from 10 to 9.
    EXPECT_EQ(rowCount(), 9);

    // To the end of the list: book 103 (新起点出版社 四年级上册) shows nowhere.
    ASSERT_TRUE(movra::test::runUntil(
        [&] {
            if (scene.textOf(QStringLiteral("refreshFooterText")) == QStringLiteral("没有更多了"))
                return true;
            // Goes on until the footer says the end, not to a fixed count, so that what was page 3
            // gets loaded as well.
            scrollToEnd();
            return false;
        },
        10'000));
    // More than nine rows must show, or the book could seem gone merely because the later pages
    // were not laid out.
    EXPECT_TRUE(movra::test::runUntil([&] { return shownCount("planBookListItem") > 9u && rowsOfBook103() == 0; }, 10'000));
}

TEST_F(PlanBookListWindowTest, ANonNumberBookIdMarksNoBookAndEveryRowCanBeRemoved)
{
    // A bookId that is no number acts like none at all: the list loads as usual, without a plan
    // book.
    open(QStringLiteral("?bookId=abc"));
    ASSERT_TRUE(movra::test::runUntil([&] { return rowCount() == 10; }, 10'000));
    ASSERT_TRUE(shows("planBookListItem", 10u));
    EXPECT_TRUE(shows("planBookListDelete", 10u));
    EXPECT_EQ(shownCount("planBookListLearningBadge"), 0u);
}

TEST_F(PlanBookListWindowTest, CountsFallBackToTheBookAndABookWithoutTypeSendsNothing)
{
    // A has counts of its own and no progress entry, B has neither, and C has an entry that
    // overrides its own studyNum of 1. The last progress entry carries no bookId, so its 9 must
    // appear on no row.
    Json withCounts{{"bookId", 101}, {"bookType", 1}, {"name", "A"}, {"studyNum", 3}, {"masterNum", 2}, {"wordsNum", 10}};
    Json bare{{"bookId", 102}, {"bookType", 1}, {"name", "B"}};
    Json untyped{{"bookId", 103}, {"name", "C"}, {"studyNum", 1}, {"wordsNum", 5}};
    answerOnce(Json::array({withCounts, bare, untyped}),
               Json::array({{{"bookId", 103}, {"planStudyNum", 4}, {"masterNum", 1}}, {{"studyNum", 9}}}));
    // No plan book in the route, so all three rows have a delete icon and index 2 is book C.
    open(QString());
    ASSERT_TRUE(movra::test::runUntil([&] { return rowCount() == 3; }, 10'000));

    ASSERT_TRUE(shows("planBookListProgress", 3u));
    const auto bars = scene.findAll(QStringLiteral("planBookListProgress"));
    // Learned, then mastered, in row order. The check for three bars above keeps the index within
    // this list.
    const std::vector<std::pair<int, int>> expected{{3, 2}, {0, 0}, {4, 1}};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars[i]->property("learned").toInt(), expected[i].first);
        EXPECT_EQ(bars[i]->property("mastered").toInt(), expected[i].second);
    }
    // No cover address: no picture.
    EXPECT_EQ(shownCount("planBookListCover"), 0u);

    // The third book has no bookType: a removal fails after the confirmation, a choice does nothing.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("planBookListDeleteTap"), 2,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    // The confirmation comes first even for this book; the missing type is noticed only
    // afterwards, before a request is sent.
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("删除失败")); }, 10'000));
    // Clears the failure toast, so the check for no toasts further down speaks for the choice
    // alone.
    core::AppToast::resetForTests();
    // The dialog lies over the list, so the next tap has to wait until it is gone.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("confirmPopupDialog"), 10'000));
    scene.tapUntil(QStringLiteral("planBookListItemTap"), 2, [] { return true; });
    scene.waitForFrame();
    EXPECT_TRUE(bodiesOf(kRemove).empty());
    EXPECT_TRUE(bodiesOf(kChoice).empty());
    EXPECT_TRUE(toasts().isEmpty());
    // The failed choice must not close the page as a successful one does.
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/plan/history"));
}

TEST_F(PlanBookListWindowTest, AChoiceClosesThePage)
{
    open(QStringLiteral("?bookId=101"));
    // Index 1 is the second row, book 102. The tap counts as done when the route has changed.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("planBookListItemTap"), 1,
                               [&] { return router().currentMatchedLocation() != QStringLiteral("/plan/history"); }));
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/wordbook"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("选择成功")));
    EXPECT_EQ(bodiesOf(kChoice), (std::vector<std::string>{R"({"bookId":102,"bookType":1})"}));

    // The next visit starts again and marks the chosen book.
    open(QStringLiteral("?bookId=102"));
    ASSERT_TRUE(shows("planBookListItem", 10u));
    const auto items = scene.findAll(QStringLiteral("planBookListItem"));
    // The mark follows the id in the route: with 102 it moves from the first row to the second.
    EXPECT_TRUE(items[1]->property("isCurrent").toBool());
    EXPECT_FALSE(items[0]->property("isCurrent").toBool());
}

TEST_F(PlanBookListWindowTest, ASecondTapWhileAChoiceOrRemovalRunsIsIgnored)
{
    // Without a plan book each row can be removed, so row 1 is a valid target.
    open(QString());
    ASSERT_TRUE(movra::test::runUntil([&] { return rowCount() == 10; }, 10'000));
    QQuickItem *shown = scene.find(QStringLiteral("planBookListPage"));
    // The page object is called directly, so the two calls follow each other with no frame or
    // event between them. Real taps could not promise that.
    auto *page = shown ? shown->findChild<PlanBookListPage *>() : nullptr;
    ASSERT_TRUE(page);

    // Both taps of a double tap land before the confirmation shows.
    page->remove(1);
    page->remove(1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog"), 10'000));
    // Lets work still queued run first, or a second dialog about to open would be missed by the
    // count.
    movra::test::processPending();
    EXPECT_EQ(shared::AppDialogs::openItems().size(), 1);
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return shared::AppDialogs::openItems().isEmpty(); }, 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return rowCount() == 9; }, 10'000));
    // The same wait before counting requests and toasts, so that a late second removal would show.
    movra::test::processPending();
    EXPECT_EQ(bodiesOf(kRemove).size(), 1u);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("删除成功")});
    // The toasts are compared as a whole list below, so the one from the removal has to go first.
    core::AppToast::resetForTests();

    // No dialog here: the second call comes while the request of the first is still running.
    page->select(0);
    page->select(0);
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() != QStringLiteral("/plan/history"); }, 10'000));
    movra::test::processPending();
    // One request and one toast for two calls: the ignored call also tells the user nothing.
    EXPECT_EQ(bodiesOf(kChoice).size(), 1u);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("选择成功")});
}

TEST_F(PlanBookListWindowTest, EmptyAndFailedListsStillOfferTheAddButton)
{
    // For one load only; the visits after it get other answers.
    answerOnce(Json::array(), Json::array());
    // The open() helper is not used, as it waits for a row and there is none to come.
    router().open(QStringLiteral("/plan/history"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planBookListEmpty"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("emptyStateMessage")), QStringLiteral("暂无计划词书，点击下方按钮添加"));
    EXPECT_NE(scene.find(QStringLiteral("planBookListAdd")), nullptr);
    shoot(QStringLiteral("plan-book-list-empty"));
    router().pop();
    // The old page has to be gone before the next visit, or its items could be found in place of
    // the new ones.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("planBookListPage"), 10'000));

    // Fails one history request. The retry below finds the rule used up and gets the normal books.
    rule({{"path", kHistory}, {"code", 500}, {"msg", "服务器繁忙"}, {"times", 1}});
    router().open(QStringLiteral("/plan/history"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appErrorState"), 10'000));
    EXPECT_NE(scene.find(QStringLiteral("planBookListAdd")), nullptr);
    scene.tap(QStringLiteral("retryButton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("planBookListItem"), 10'000));

    // Tapped after the retry, so the button is shown to work on a filled list too. The route
    // carries type=plan to the book selection.
    scene.tap(QStringLiteral("planBookListAdd"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri() == QStringLiteral("/wordbook/select-book?type=plan"); }, 10'000))
        << router().currentUri().toStdString();
}

} // namespace
} // namespace movra::features::plan::plan_book_list

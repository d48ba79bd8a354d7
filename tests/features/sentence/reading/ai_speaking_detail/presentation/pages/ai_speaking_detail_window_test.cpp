// The scene book page in the application's router against the in-process
// stand-in, logged in: a tap and a swipe select the same tab and only the
// shown page's audio scope is active; a drawer pick closes the drawer,
// returns to the first tab and keeps only its page built; the AI switch at 1
// leaves the AI tab out; a failed scene index still shows the tabs. Pictures
// of the loading view, the strip with five and four tabs and the drawer go
// to the build folder's screenshots/ when the platform can draw.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;

constexpr const char *kIndexPath = "scene/sceneIndexListV2";
const QString kFirstBook = QStringLiteral("/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF");

// Runs the whole page in a real window, and reads its state from three places: the QML items, the
// page's model object and the page item's own properties. Several tests compare them, because a
// tab change has to reach all of them.
class AiSpeakingDetailWindowTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        fake::knowScenePackage();
        registerAiSpeakingDetailQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        login();
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    // The loader is static, so it is emptied here and does not reach the next test.
    void TearDown() override { core::AppPackageInfoService::setLoader({}); }
    // The scene paths take any token; the route only asks for a login.
    void login()
    {
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = QStringLiteral("Lily")},
                                                    QStringLiteral("sd-1001"), QStringLiteral("token-scene")));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Returns once the dialogue tab exists, which can be before its sentences are there. Tests
    // that need the sentences wait for sceneTabTitle as well.
    void open(const QString &location = kFirstBook)
    {
        router().open(location);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneReadingTab"), 10'000));
    }
    QQuickItem *pages() const { return scene.find(QStringLiteral("aiSpeakingDetailPages")); }
    // Gives -1 while there is no page view, so a missing view cannot be mistaken for the first
    // page, which is 0.
    int shownPage() const { return pages() ? pages()->property("currentIndex").toInt() : -1; }
    // Reads from the model, a child object of the page. pageValue below reads the page item
    // itself, which is where drawerOpen is kept. Both give an invalid QVariant if the page is
    // missing.
    QVariant modelValue(const char *name) const
    {
        QQuickItem *page = scene.find(QStringLiteral("aiSpeakingDetailPage"));
        QObject *model = page ? page->findChild<QObject *>(QStringLiteral("aiSpeakingDetailModel")) : nullptr;
        return model ? model->property(name) : QVariant();
    }
    QVariant pageValue(const char *name) const
    {
        QQuickItem *page = scene.find(QStringLiteral("aiSpeakingDetailPage"));
        return page ? page->property(name) : QVariant();
    }
    int tabCount() const
    {
        QQuickItem *bar = scene.find(QStringLiteral("readingDetailNavBar"));
        return bar ? bar->property("tabs").toList().size() : -1;
    }
    // Which pages' scopes are active, "0" for the first, in order.
    QString activeScopes() const
    {
        // Collecting the positions in one string lets a single comparison prove that one scope is
        // active and the others are not. If pages 0 and 2 were both active the result would be
        // "02", which does not equal "2". Positions without a host are skipped, as with four tabs.
        QString active;
        for (int i = 0; i < 5; ++i) {
            QQuickItem *host = scene.find(QStringLiteral("sceneTabScope") + QString::number(i));
            if (host && host->property("scopeActive").toBool())
                active += QString::number(i);
        }
        return active;
    }
    // The loader can be there while its page is not, so what counts is whether it has an item.
    bool built(int position) const
    {
        QQuickItem *loader = scene.find(QStringLiteral("sceneTabContent") + QString::number(position));
        return loader && loader->property("item").value<QObject *>() != nullptr;
    }
    // A negative distance drags to the left and brings the next page, a positive one the previous
    // page. The move is split into ten steps so that the view sees a drag and not a jump: a
    // distance of -800 gives moves to -80, -160 and so on, and the release comes at -800 from the
    // centre.
    void swipeBy(qreal distance)
    {
        QQuickItem *view = pages();
        ASSERT_NE(view, nullptr);
        const QPoint start = view->mapToScene(QPointF(view->width() / 2, view->height() / 2)).toPoint();
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene.window, start + QPoint(int(distance * step / 10), 0));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, start + QPoint(int(distance), 0));
        movra::test::processPending();
    }
    // The closed drawer waits beyond the right edge, so it counts as shown once its left edge is
    // more than a pixel inside the window. At a width of 400, x = 400 is closed and x = 390 is
    // shown. This is already true while it slides; drawerOpen tells when the slide has ended.
    bool drawerShown() const
    {
        QQuickItem *drawer = scene.find(QStringLiteral("aiSpeakingChapterDrawer"));
        if (!drawer || !drawer->window())
            return false;
        const QPointF topLeft = drawer->mapToScene(QPointF(0, 0));
        return topLeft.x() < scene.window.width() - 1;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SCENE_SCREENSHOT_DIR), name, [] { movra::test::processPending(); });
    }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
};

TEST_F(AiSpeakingDetailWindowTest, ATapAndASwipeSelectTheSameTabAndOnlyItsScopePlays)
{
    // Holds the first scene index reply so that the loading view stays up until the release. The
    // route is opened directly because the open() helper would wait for a tab that cannot appear
    // yet.
    rule({{"path", kIndexPath}, {"hold", "index"}, {"times", 1}});
    router().open(kFirstBook);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pageLoading"), 10'000));
    shoot(QStringLiteral("ai-speaking-detail-loading"));
    server->release("index");

    ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneReadingTab"), 10'000));
    EXPECT_EQ(tabCount(), 5);
    EXPECT_EQ(activeScopes(), QStringLiteral("0"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneTabTitle"), 10'000)) << "the dialogue's sentences";
    EXPECT_EQ(scene.textOf(QStringLiteral("sceneTabTitle")), QStringLiteral("机场问路"));
    // The neighbouring page is not built ahead of a visit.
    EXPECT_FALSE(built(1));
    shoot(QStringLiteral("ai-speaking-detail-five-tabs"));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab2"), 0, [&] { return shownPage() == 2; }));
    EXPECT_EQ(modelValue("tabIndex").toInt(), 2);
    EXPECT_EQ(activeScopes(), QStringLiteral("2"));
    EXPECT_TRUE(built(2));
    // Going straight from page 0 to page 2 passes over page 1 and must not build it.
    EXPECT_FALSE(built(1));
    EXPECT_EQ(scene.find(QStringLiteral("sceneWordTab"))->property("bookId").toLongLong(), 9101);

    // A swipe to the left shows the next page and selects its tab as a tap does.
    swipeBy(-scene.window.width() * 0.8);
    // The view moves by the drag and the model has to follow it, so both indexes are awaited
    // together.
    ASSERT_TRUE(movra::test::runUntil([&] { return shownPage() == 3 && modelValue("tabIndex").toInt() == 3; }, 10'000));
    EXPECT_EQ(activeScopes(), QStringLiteral("3"));
    EXPECT_TRUE(built(3));

    // The selected tab tapped again changes nothing.
    scene.tap(QStringLiteral("tab3"));
    // There is no change to wait for here, so pending events are run and the state is then
    // compared with what it was.
    movra::test::processPending();
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(activeScopes(), QStringLiteral("3"));
}

TEST_F(AiSpeakingDetailWindowTest, ADrawerPickClosesItAndReturnsToTheFirstTabWithOnlyItBuilt)
{
    open();
    // Visits page 1 and swipes back, so that a second page is built before the pick. Without that
    // visit, the later check that page 1 is gone would prove nothing.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab1"), 0, [&] { return shownPage() == 1; }));
    swipeBy(scene.window.width() * 0.8);
    ASSERT_TRUE(movra::test::runUntil([&] { return shownPage() == 0 && modelValue("tabIndex").toInt() == 0; }, 10'000));
    EXPECT_TRUE(built(1));

    // Becomes true as soon as the drawer starts to slide in, which is why the full opening is
    // awaited separately before the screenshot.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sceneChapterMenu"), 0, [&] { return drawerShown(); }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("chapterRow2"), 10'000));
    // The current book's row is marked by its scene.
    EXPECT_TRUE(scene.find(QStringLiteral("chapterRow0"))->property("selected").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("chapterRow1"))->property("selected").toBool());
    // Fully open: the scaffold is told once the slide has ended.
    ASSERT_TRUE(movra::test::runUntil([&] { return pageValue("drawerOpen").toBool(); }, 10'000));
    shoot(QStringLiteral("ai-speaking-detail-drawer"));

    // The title is the sign that the new book has reached the dialogue tab. The drawer's closing
    // slide ends in its own time and gets its own wait.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("chapterRow1"), 0,
                               [&] { return scene.textOf(QStringLiteral("sceneTabTitle")) == QStringLiteral("餐厅点餐"); }));
    EXPECT_TRUE(movra::test::runUntil([&] { return !pageValue("drawerOpen").toBool(); }, 10'000));
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(activeScopes(), QStringLiteral("0"));
    EXPECT_EQ(modelValue("bookId").toString(), QStringLiteral("9102"));
    EXPECT_EQ(modelValue("sceneId").toString(), QStringLiteral("202"));
    EXPECT_TRUE(built(0));
    // Page 1 was built before the pick, so this shows that it was dropped.
    EXPECT_FALSE(built(1));
    EXPECT_EQ(scene.find(QStringLiteral("sceneReadingTab"))->property("bookId").toLongLong(), 9102);

    // A tab visited afterwards is built anew for the new book.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab1"), 0, [&] { return built(1); }));
    EXPECT_EQ(scene.find(QStringLiteral("sceneReadAfterTab"))->property("bookId").toLongLong(), 9102);
}

TEST_F(AiSpeakingDetailWindowTest, TheSwitchAtOneLeavesTheAiTabOut)
{
    // Set before the page is opened, because the switch is asked for while the page builds. The
    // count is then checked in both the bar and the model, so the two cannot disagree.
    rule({{"path", "app-version/judgeShowAiFun"}, {"data", 1}});
    open();
    EXPECT_EQ(tabCount(), 4);
    EXPECT_EQ(modelValue("tabs").toList().size(), 4);
    shoot(QStringLiteral("ai-speaking-detail-four-tabs"));
}

TEST_F(AiSpeakingDetailWindowTest, AFailedIndexStillShowsTheTabsWithoutAChapterMenu)
{
    rule({{"path", kIndexPath}, {"code", 500}, {"msg", "服务繁忙"}});
    // The autoId is deliberately not a number, so the tab's bookId comes out as 0. Together with
    // the failed index this leaves the page with neither a usable book id nor chapters, and the
    // tabs must still appear.
    open(QStringLiteral("/sentence/ai-speaking-detail?autoId=x&sceneId=201&bookName=A&selectSceneKindIndex=1"));
    EXPECT_EQ(tabCount(), 5);
    EXPECT_EQ(scene.find(QStringLiteral("sceneReadingTab"))->property("bookId").toLongLong(), 0);
    // The menu depends on the chapters, and the failed index leaves that list empty.
    EXPECT_EQ(scene.find(QStringLiteral("sceneChapterMenu")), nullptr);
    EXPECT_TRUE(modelValue("chapters").toList().isEmpty());
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail

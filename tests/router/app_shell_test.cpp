/*
 * Runs the application's shell and route tables in a real window and checks what is shown, hidden,
 * kept and allowed to play sound as the user moves about. Tests navigate by clicking items or by
 * calling the router, wait for a frame, and then compare the router's state with the items the
 * presenter made for its page keys. Probe pages count their visibility events. The layout code
 * keeps its state outside the fixture, so SetUp sets a phone size before the pages are made.
 */
#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "platform/router/app_lifecycle.h"
#include "router/app_tab_bar_layout.h"
#include "router/platform_page.h"
#include "router/router_qml.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/router/router_test_support.h"
#include "tests/support/arrival.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "vanto_audio/src/scope/background_playback_host.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::router {
namespace {

const QUrl kProbe = QUrl::fromLocalFile(QStringLiteral(MOVRA_ROUTER_TEST_DIR "/VisibilityProbe.qml"));

// The tests find the page's item as "probe:" followed by this name.
platform::PageDescriptor probe(const QString &name)
{
    return {kProbe, {{QStringLiteral("name"), name}}, {}, {}};
}

// The real shell and tables, with probe pages for the home tab and "/probe".
class AppShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppRouterOptions options;
        // Reads the member at each call, so a test can log out after the router has been built.
        options.isLoggedIn = [this] { return loggedIn; };
        auto config = appRouterConfig(options);
        // Both probe pages go into the tables before the router is made from them.
        config.shell->branches[0].builder = [](const platform::RouterState &) { return probe("home"); };
        config.routes.push_back(platformRoute("/probe", [](const platform::RouterState &) { return probe("page"); }));
        router = std::make_shared<platform::Router>(config);
        router->start();
        resize(QSize(390, 844));
        window.show();
        // The pages' bar comes from the view kit.
        shared::registerSharedWidgetsQml(engine);
        presenter = showRouter(engine, router, window.contentItem(), false);
        ASSERT_NE(presenter, nullptr);
        spinFrame();
    }

    void resize(QSize size)
    {
        // The order matters: the adapter's design size comes from the current window layout, which
        // has to follow the new size first.
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        // Set directly, so the pages have the new size without waiting for the window's resize
        // event.
        window.contentItem()->setSize(size);
    }
    // The views follow the router at once; a frame lays them out.
    void spinFrame() { movra::test::waitForFrame(window); }

    // Searches the visual tree (page items have no QObject parent).
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        // Null in gives null out, so the result of a failed page lookup can be passed straight on.
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        // Goes depth first and returns the first match. Names such as "label" occur in several
        // tabs, so such a search has to start at the right tab.
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findIn(child, name))
                return found;
        return nullptr;
    }
    QQuickItem *find(const char *name) const { return findIn(window.contentItem(), QString::fromLatin1(name)); }
    QQuickItem *pageItem(const QString &key) const { return presenter->existingItem(key); }
    QQuickItem *homeProbe() const
    {
        return findIn(pageItem(router->branchPageKeys(0).value(0)), QStringLiteral("probe:home"));
    }
    void tap(const char *name)
    {
        // A failed ASSERT leaves only tap(), and the calling test carries on.
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name;
        // The click needs window coordinates, so the item's own centre is mapped to the scene.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The stacks drop presses until their pages have arrived.
        ASSERT_TRUE(movra::test::waitUntilArrived(window.contentItem()));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
        // Handles what the click queued before waiting for the frame, so callers can check the
        // router and the items at once.
        movra::test::processPending();
        spinFrame();
    }

    bool loggedIn = true;
    // Declared ahead of the window and the router, so it is destroyed after them.
    QQmlEngine engine;
    QQuickWindow window;
    std::shared_ptr<platform::Router> router;
    platform::RouterPresenter *presenter = nullptr;
};

TEST_F(AppShellTest, TabsSwitchAndKeepTheirPages)
{
    ASSERT_NE(find("appTabBar"), nullptr);
    QQuickItem *home = pageItem(router->branchPageKeys(0).value(0));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());

    // Tab numbers equal branch numbers; the centre button is not counted among them.
    tap("tab2");
    EXPECT_EQ(router->currentMatchedLocation(), "/spoken");
    QQuickItem *spoken = pageItem(router->branchPageKeys(2).value(0));
    ASSERT_NE(spoken, nullptr);
    EXPECT_TRUE(spoken->isVisible());
    EXPECT_FALSE(home->isVisible());
    EXPECT_TRUE(router->branchPageKeys(1).isEmpty()); // never shown, never built

    // Visits the remaining tabs too, so the checks below hold after every branch has been shown.
    tap("tab1");
    tap("tab3");
    tap("tab0");
    EXPECT_EQ(router->currentMatchedLocation(), "/wordbook");
    // The same pointers as before: switching tabs hides a page's item and does not rebuild it.
    EXPECT_EQ(pageItem(router->branchPageKeys(0).value(0)), home);
    EXPECT_EQ(pageItem(router->branchPageKeys(2).value(0)), spoken);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(homeProbe()->property("visibleCount").toInt(), 1);
    tap("tab0"); // re-selecting the current tab
    EXPECT_EQ(homeProbe()->property("visibleCount").toInt(), 1);
}

TEST_F(AppShellTest, APagePushedOnTheRootCoversTheShell)
{
    // Key 0 of the root stack is the shell, and pages opened above it follow as 1, 2 and so on.
    QQuickItem *shell = pageItem(router->rootPageKeys().value(0));
    ASSERT_NE(shell, nullptr);
    router->open("/probe");
    spinFrame();
    QQuickItem *page = pageItem(router->rootPageKeys().value(1));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(shell->isVisible()); // the tab bar is not shown
    auto *probePage = findIn(page, QStringLiteral("probe:page"));
    ASSERT_NE(probePage, nullptr);

    // Visibility events reach the pages once each.
    router->open("/wordbook/search");
    spinFrame();
    // The probe page is now covered by the search page, which counts as one hidden event; the pop
    // below uncovers it again.
    EXPECT_EQ(probePage->property("hiddenCount").toInt(), 1);
    router->pop();
    spinFrame();
    EXPECT_EQ(probePage->property("visibleCount").toInt(), 1);
    router->pop();
    spinFrame();
    EXPECT_TRUE(shell->isVisible());
    // Two pages were stacked above the shell, but the home page gets its event just once, when the
    // last of them has gone.
    EXPECT_EQ(homeProbe()->property("visibleCount").toInt(), 1);
    auto &lifecycle = platform::AppLifecycle::instance();
    lifecycle.setResumed(false);
    lifecycle.setResumed(true);
    // Coming back to the foreground adds one event, from 1 to 2. The hidden count stays 0 all
    // along: for this page, neither being covered nor the pause counted as hidden.
    EXPECT_EQ(homeProbe()->property("visibleCount").toInt(), 2);
    EXPECT_EQ(homeProbe()->property("hiddenCount").toInt(), 0);
}

TEST_F(AppShellTest, FeatureAndInvalidRoutePagesAreShown)
{
    // Writes a picture only when the environment variable is set, so an ordinary run leaves no
    // files.
    const auto shot = [this](const char *name) {
        if (const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR"); !dir.isEmpty())
            window.grabWindow().save(QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(name)));
    };
    router->open("/wordbook/select-book?type=plan");
    spinFrame();
    QQuickItem *page = pageItem(router->rootPageKeys().value(1));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(findIn(page, QString()), nullptr);
    shot("feature-page");
    // type=99 can't be read, yet the route is still pushed, as key 2 above the feature page, with
    // a message in place of the detail page.
    router->open("/wordbook/detail?type=99");
    spinFrame();
    QQuickItem *message = findIn(pageItem(router->rootPageKeys().value(2)), QStringLiteral("invalidRouteMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), "页面链接参数不完整，请返回重新进入");
    shot("invalid-route-page");
    // Its back action pops, and with nothing to pop goes to the home tab.
    router->go("/wordbook/detail");
    spinFrame();
    tap("navBarBack");
    EXPECT_EQ(router->currentMatchedLocation(), "/wordbook");
}

TEST_F(AppShellTest, SoundMayPlayOnlyInTheShownTabAndTheUncoveredPage)
{
    using vanto_audio::AudioScopeHost;
    // The scope is fetched once and asked again after each move, so the same object has to change
    // its answer.
    auto homeScope = AudioScopeHost::maybeRead(homeProbe());
    ASSERT_NE(homeScope, nullptr);
    EXPECT_TRUE(homeScope->canPlay());
    router->goBranch(1);
    spinFrame();
    EXPECT_FALSE(homeScope->canPlay());
    // Back to the home tab first, so the refusal below comes from the page on top and not from the
    // tab.
    router->goBranch(0);
    router->open("/probe");
    spinFrame();
    EXPECT_FALSE(homeScope->canPlay()); // the shell is covered

    QQuickItem *pageProbe = findIn(pageItem(router->rootPageKeys().value(1)), "probe:page");
    auto pageScope = AudioScopeHost::maybeRead(pageProbe);
    ASSERT_NE(pageScope, nullptr);
    // The nearest host is no BackgroundPlaybackHost, so what follows is checked for an ordinary
    // page.
    EXPECT_EQ(qobject_cast<vanto_audio::BackgroundPlaybackHost *>(AudioScopeHost::nearest(pageProbe)), nullptr);
    EXPECT_TRUE(pageScope->canPlay());
    router->open("/wordbook/search");
    spinFrame();
    EXPECT_FALSE(pageScope->canPlay());
    router->pop();
    spinFrame();
    EXPECT_TRUE(pageScope->canPlay());
}

TEST_F(AppShellTest, TheCentreButtonOpensTheGrowthCenterOrTheLogin)
{
    QQuickItem *button = find("centreButton");
    QQuickItem *bar = find("appTabBar");
    ASSERT_TRUE(button && bar);
    const double protrusion = bar->property("protrusion").toDouble();
    // The button's top edge stands above the bar by exactly the protrusion. Both y values are used
    // unmapped, so the two items need the same origin; half a pixel is left for rounding.
    EXPECT_NEAR(button->y(), bar->y() - protrusion, 0.5);
    EXPECT_NEAR(button->x() + button->width() / 2, window.width() / 2.0, 0.5);
    tap("centreButton");
    EXPECT_EQ(router->currentUri(), "/store/sign-in");
    router->pop();
    spinFrame();
    loggedIn = false;
    tap("centreButton");
    // The target is percent-encoded to stay a single query value: "/store/sign-in" becomes
    // "%2Fstore%2Fsign-in".
    EXPECT_EQ(router->currentUri(), "/login?from=%2Fstore%2Fsign-in");
}

TEST_F(AppShellTest, TheTabBarFollowsTheWindowLayout)
{
    struct Case
    {
        QSize size;
        bool horizontal;
    };
    // The 834 by 1194 row is taller than wide and still horizontal, because the flag describes the
    // bar and not the window. The phone size comes again at the end to check the way back.
    const Case cases[] = {{{390, 844}, false}, {{834, 1194}, true}, {{1280, 720}, true}, {{390, 844}, false}};
    // Picks a tab other than the first, so a selection reset by a resize would show up in the
    // shellIndex check.
    router->goBranch(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.width());
        resize(c.size);
        spinFrame();
        QQuickItem *bar = find("appTabBar");
        EXPECT_EQ(bar->property("horizontal").toBool(), c.horizontal);
        EXPECT_NEAR(bar->width(), c.size.width(), 0.5);
        EXPECT_EQ(router->shellIndex(), 1);
        auto *selected = findIn(find("tab1"), QStringLiteral("label"));
        auto *other = findIn(find("tab0"), QStringLiteral("label"));
        const auto weight = [](QQuickItem *label) { return label->property("font").value<QFont>().weight(); };
        // The selected label is heavier only in the phone's bar; in the horizontal one it has the
        // same weight as the others.
        EXPECT_EQ(weight(selected), c.horizontal ? QFont::Normal : QFont::Medium);
        EXPECT_EQ(weight(other), QFont::Normal);
        // MOVRA_SCREENSHOT_DIR=<dir> keeps a picture of each layout to look at.
        if (const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR"); !dir.isEmpty())
            window.grabWindow().save(QStringLiteral("%1/shell-%2x%3.png").arg(dir).arg(c.size.width()).arg(c.size.height()));
    }
}

TEST(AppTabBarLayoutTest, LayoutsOfTheThreeWindowModes)
{
    const auto phone = AppTabBarLayout::of(core::WindowLayoutMode::phone);
    const auto portrait = AppTabBarLayout::of(core::WindowLayoutMode::tabletPortrait);
    const auto landscape = AppTabBarLayout::of(core::WindowLayoutMode::tabletLandscape);
    EXPECT_FALSE(phone.horizontal);
    EXPECT_TRUE(portrait.horizontal);
    EXPECT_TRUE(landscape.horizontal);
    // The positions mirror each other: 38 + 337 and 112 + 263 both make 375, which leaves the
    // middle free for the centre button.
    EXPECT_EQ(phone.positions, (std::array<double, 4>{38.0, 112.0, 263.0, 337.0}));
    EXPECT_EQ(landscape.positions[3], 1131.73);
    // Four tab positions and the centre button.
    EXPECT_EQ(phone.slotCount(), 5);
}

} // namespace
} // namespace movra::router

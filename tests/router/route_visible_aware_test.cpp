/*
 * Drives an application router through tab switches, pushes, pops and resumes, and checks how
 * often RouteVisibleAware reports a page visible or hidden. A Probe is attached to the route on
 * top of a navigator at that moment and counts from there on. The counts add up over a test, so an
 * expectation depends on the steps before it. A return by pop can be reported from a posted check,
 * which endOfFrame() runs.
 */
#include "router/route_visible_aware.h"
#include "tests/router/router_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::router {
namespace {

// Counts what one page hears.
struct Probe
{
    explicit Probe(platform::Router &router, const platform::RoutePtr &route, platform::AppLifecycle &lifecycle,
                   bool onResume = false)
    {
        // The option and both connections are in place before attach(), so a signal sent during
        // attach() would be counted as well.
        aware.setVisibleOnAppResume(onResume);
        QObject::connect(&aware, &RouteVisibleAware::routeVisible, [this] { ++visible; });
        QObject::connect(&aware, &RouteVisibleAware::routeHidden, [this] { ++hidden; });
        aware.attach(&router, route, &lifecycle);
    }
    RouteVisibleAware aware;
    int visible = 0;
    int hidden = 0;
};

class RouteVisibleAwareTest : public ::testing::Test
{
protected:
    // Lets the deferred check after a pop run (it is posted, not timed).
    static void endOfFrame() { movra::test::processPending(); }
    void resume()
    {
        // Leaving the resumed state first makes the second call a real change, whatever state the
        // lifecycle was in.
        lifecycle.setResumed(false);
        lifecycle.setResumed(true);
    }

    // Probes are created in the test bodies, so they end before the router and lifecycle they are
    // attached to.
    std::shared_ptr<platform::Router> router = routertest::appRouter(true);
    platform::AppLifecycle lifecycle;
};

TEST_F(RouteVisibleAwareTest, ATabPageHearsTabSwitchesReturnsAndResumeOnce)
{
    Probe home(*router, router->branchNavigator(0)->top(), lifecycle);
    EXPECT_EQ(home.visible, 0); // not for the first display

    router->goBranch(2);
    EXPECT_EQ(home.visible, 0);
    router->goBranch(0);
    EXPECT_EQ(home.visible, 1);
    router->goBranch(0, true); // re-selecting the current tab
    EXPECT_EQ(home.visible, 1);

    router->open("/plan");
    endOfFrame();
    EXPECT_EQ(home.hidden, 0); // the tab's own navigator saw no push
    resume();                  // covered by the plan page
    EXPECT_EQ(home.visible, 1);
    router->pop();
    endOfFrame();
    EXPECT_EQ(home.visible, 2);

    resume();
    EXPECT_EQ(home.visible, 3);
    router->goBranch(1);
    resume(); // another tab is shown
    EXPECT_EQ(home.visible, 3);
    EXPECT_EQ(home.hidden, 0);
}

TEST_F(RouteVisibleAwareTest, AFeaturePageHearsPushAndPopAboveItButNoDialog)
{
    router->open("/plan");
    Probe plan(*router, router->rootNavigator().top(), lifecycle);
    Probe planOnResume(*router, router->rootNavigator().top(), lifecycle, true);

    auto dialog = router->pushModal(platform::RouteKind::dialog);
    router->popModal(dialog);
    endOfFrame();
    EXPECT_EQ(plan.hidden, 0);
    EXPECT_EQ(plan.visible, 0);

    router->open("/game");
    EXPECT_EQ(plan.hidden, 1);
    EXPECT_EQ(plan.visible, 0);
    resume(); // covered: not even with visibleOnAppResume
    EXPECT_EQ(planOnResume.visible, 0);
    router->pop();
    EXPECT_EQ(plan.visible, 0); // after the frame
    endOfFrame();
    EXPECT_EQ(plan.visible, 1);
    EXPECT_EQ(plan.hidden, 1);

    // With the page uncovered, only the probe with visibleOnAppResume counts this: one for the pop
    // and one for the resume make 2, while the default probe stays at 1.
    resume();
    EXPECT_EQ(plan.visible, 1);
    EXPECT_EQ(planOnResume.visible, 2);
}

TEST_F(RouteVisibleAwareTest, APageAloneOnTheRootHearsAReturnOnce)
{
    router->go("/plan");
    Probe plan(*router, router->rootNavigator().top(), lifecycle);
    router->open("/game");
    EXPECT_EQ(plan.hidden, 1);
    router->pop();
    endOfFrame();
    EXPECT_EQ(plan.visible, 1); // through its location, not a second time after the frame
    // This default probe does hear the resume, unlike the one in the test before, whose page was
    // pushed with open() and not reached with go().
    resume();
    EXPECT_EQ(plan.visible, 2);
}

TEST_F(RouteVisibleAwareTest, APageGoneBeforeTheEndOfTheFrameHearsNothing)
{
    router->open("/plan");
    Probe plan(*router, router->rootNavigator().top(), lifecycle);
    router->open("/game");
    router->pop();
    // Leaves the page while the check posted by the pop is still waiting; the probe itself is
    // still alive, unlike below.
    router->go("/wordbook");
    endOfFrame();
    EXPECT_EQ(plan.visible, 0);

    router->open("/plan");
    auto *probe = new Probe(*router, router->rootNavigator().top(), lifecycle);
    router->open("/game");
    router->pop();
    delete probe; // disposed while waiting
    endOfFrame();
}

} // namespace
} // namespace movra::router

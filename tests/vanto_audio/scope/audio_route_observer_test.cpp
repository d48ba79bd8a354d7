/*
 * Checks how an observer of navigator changes tells its subscribers whether their route is shown
 * or covered. A test pushes, pops, replaces or resets routes, and the observer turns the resulting
 * route list into calls on a log, which tests compare in order. A subscriber hears its current
 * state on subscribing and after that just the changes. Pages and modal routes follow different
 * rules, and one observer can serve several navigators.
 */
#include "vanto_audio/src/scope/audio_route_observer.h"

#include "platform/router/navigator.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using platform::Navigator;
using platform::NavigatorRoute;
using platform::RouteKind;
using platform::RoutePtr;

// Records what it is told: "shown" or "covered".
class VisibilityLog : public platform::RouteAware
{
public:
    // Kept in order with repeats, so a redundant notification shows up as an extra entry.
    QStringList told;
    void didPopNext() override { told << QStringLiteral("shown"); }
    void didPushNext() override { told << QStringLiteral("covered"); }
};

class AudioRouteObserverTest : public ::testing::Test
{
protected:
    // Every call makes a new route object, so a test keeps the pointer of a route it wants to
    // subscribe, remove or find again by id.
    RoutePtr page(const char *name) { return std::make_shared<NavigatorRoute>(RouteKind::page, name); }
    RoutePtr modal(RouteKind kind) { return std::make_shared<NavigatorRoute>(kind, QStringLiteral("modal")); }

    // Must be declared before the navigator, whose initializer hands it over.
    std::shared_ptr<AudioRouteObserver> observer = std::make_shared<AudioRouteObserver>();
    std::shared_ptr<Navigator> navigator = std::make_shared<Navigator>(QStringLiteral("root"),
                                                                       std::vector<std::shared_ptr<platform::NavigatorObserver>>{observer});
};

TEST_F(AudioRouteObserverTest, APageIsShownOnlyWhileItIsTheTopPage)
{
    RoutePtr home = page("home");
    navigator->push(home);
    VisibilityLog log;
    observer->subscribe(log, home);
    EXPECT_EQ(log.told, QStringList{"shown"});

    navigator->push(page("detail"));
    navigator->pop();
    EXPECT_EQ(log.told, (QStringList{"shown", "covered", "shown"}));

    // Dialogs, sheets and menus over it change nothing.
    navigator->push(modal(RouteKind::dialog));
    navigator->push(modal(RouteKind::popup));
    navigator->pop();
    navigator->pop();
    // Still the three entries from before: neither opening nor closing a modal route told the page
    // anything.
    EXPECT_EQ(log.told.size(), 3);

    // A page pushed from a dialog covers it; only changes are told.
    navigator->push(modal(RouteKind::dialog));
    navigator->push(page("agreement"));
    navigator->push(page("more"));
    // Only the agreement page changed the state, which makes the fourth entry; the page above it
    // finds home already covered.
    EXPECT_EQ(log.told.size(), 4);
    EXPECT_EQ(log.told.last(), "covered");
    // Popping both pages makes home the top page again, which would have been a fifth entry.
    // Unsubscribing first must keep it at four.
    observer->unsubscribe(log);
    navigator->pop();
    navigator->pop();
    EXPECT_EQ(log.told.size(), 4);
}

// A modal route is measured against the last route of whatever kind, so here a popup does cover a
// dialog, although it would not cover a page.
TEST_F(AudioRouteObserverTest, AModalRouteIsShownWhileItIsTheLastRoute)
{
    navigator->push(page("home"));
    RoutePtr dialog = modal(RouteKind::dialog);
    navigator->push(dialog);
    VisibilityLog log;
    observer->subscribe(log, dialog);
    navigator->push(modal(RouteKind::popup));
    navigator->pop();
    EXPECT_EQ(log.told, (QStringList{"shown", "covered", "shown"}));
}

TEST_F(AudioRouteObserverTest, RoutesRemovedBelowTheTopOrByARebuildLeaveTheList)
{
    RoutePtr home = page("home");
    RoutePtr list = page("list");
    RoutePtr detail = page("detail");
    navigator->push(home);
    navigator->push(list);
    navigator->push(detail);
    VisibilityLog log;
    // The list page lies under the detail page at this point, so its first word is covered.
    observer->subscribe(log, list);

    navigator->popRoute(detail); // top: a pop
    // Removing a route from below leaves the list page on top, so the ids shrink but nothing is
    // told.
    navigator->popRoute(home);   // below the top: a removal
    EXPECT_EQ(observer->routeIds(), std::vector<quint64>{list->id()});
    EXPECT_EQ(log.told, (QStringList{"covered", "shown"}));

    // A go that keeps the page and drops the one above it shows it again.
    navigator->push(page("search"));
    // The kept route is the same object with the same id, so its subscription carries on and it
    // hears shown once more.
    navigator->reset({list});
    EXPECT_EQ(observer->routeIds(), std::vector<quint64>{list->id()});
    EXPECT_EQ(log.told, (QStringList{"covered", "shown", "covered", "shown"}));

    // A go rebuilds the stack: what it drops leaves, the new top is shown.
    RoutePtr other = page("other");
    navigator->reset({other});
    EXPECT_EQ(observer->routeIds(), std::vector<quint64>{other->id()});
    VisibilityLog otherLog;
    observer->subscribe(otherLog, other);
    EXPECT_EQ(otherLog.told, QStringList{"shown"});
    // A route that the reset drops is told it is covered, so its subscriber does not go on
    // believing it is visible.
    EXPECT_EQ(log.told.last(), "covered");
}

TEST_F(AudioRouteObserverTest, AReplacementTakesThePlaceOfTheOldRoute)
{
    RoutePtr home = page("home");
    RoutePtr login = page("login");
    navigator->push(home);
    navigator->push(login);
    VisibilityLog homeLog;
    observer->subscribe(homeLog, home);
    RoutePtr start = page("start");
    // The replaced route is not the top one; the new id has to take its slot before login, not go
    // to the end.
    navigator->replace(home, start);
    EXPECT_EQ(observer->routeIds(), (std::vector<quint64>{start->id(), login->id()}));
    VisibilityLog startLog;
    observer->subscribe(startLog, start);
    EXPECT_EQ(startLog.told, QStringList{"covered"});
    navigator->pop();
    EXPECT_EQ(startLog.told.last(), "shown");
    // The old route heard covered on subscribing and nothing since; the pop shows its replacement,
    // not the old route.
    EXPECT_EQ(homeLog.told, QStringList{"covered"});
}

TEST_F(AudioRouteObserverTest, RoutesOfAnotherNavigatorDoNotCoverAPage)
{
    RoutePtr home = page("home");
    navigator->push(home);
    VisibilityLog log;
    observer->subscribe(log, home);
    {
        // The second navigator reports to the same observer and is destroyed at the end of this
        // block, while its page is still on its stack.
        auto second = std::make_shared<Navigator>(QStringLiteral("second"),
                                                  std::vector<std::shared_ptr<platform::NavigatorObserver>>{observer});
        second->push(page("elsewhere"));
        EXPECT_EQ(log.told, QStringList{"shown"});
    }
    navigator->push(page("detail"));
    // The gone navigator's route is dropped on the next change.
    EXPECT_EQ(observer->routeIds().size(), 2u);
}

} // namespace
} // namespace movra::vanto_audio

/*
 * Drives a Router without any QML: the builders return descriptors with made-up "test:" addresses,
 * and the tests read the router's stack, locations and observer events. The fixture builds a shell
 * with three tabs beside plain pages, one of which throws in its builder. Redirects come from a
 * map that a test may change while the router runs. Pushes return a result that is awaited, which
 * shows how a page left the stack: with a value when popped with one, and without a value when
 * replaced or cleared away.
 */
#include "platform/router/navigation_activity_observer.h"
#include "platform/router/route_observer.h"
#include "platform/router/router.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

using test::await;

// Puts the path into the source and the full uri into a property, so a test can tell from the
// descriptor which state the builder was given.
PageDescriptor pageOf(const RouterState &state)
{
    return {QUrl(QStringLiteral("test:") + state.path), {{QStringLiteral("uri"), state.uri}}, {}, {}};
}

RouteDefinition route(const char *path)
{
    return {QString::fromLatin1(path), pageOf};
}

// Names what it is told: "push /a over /b", "pop /a to /b", ...
class RecordingObserver : public NavigatorObserver
{
public:
    explicit RecordingObserver(QString tag = {}) : tag_(std::move(tag)) {}
    QStringList events;
    // A log that several observers append to, which shows the order between them; not owned, so it
    // must outlive the events.
    QStringList *shared = nullptr;

    void didPush(NavigatorRoute &r, NavigatorRoute *previous) override { add("push", r, previous); }
    void didPop(NavigatorRoute &r, NavigatorRoute *previous) override { add("pop", r, previous); }
    void didReplace(NavigatorRoute &n, NavigatorRoute &o) override { add("replace", n, &o); }
    void didRemove(NavigatorRoute &r, NavigatorRoute *previous) override { add("remove", r, previous); }

private:
    // The shell and modals are tested before name() is used, so they appear under fixed words; a
    // missing neighbour becomes "-".
    static QString nameOf(const NavigatorRoute *r)
    {
        if (!r)
            return QStringLiteral("-");
        if (r->isShell)
            return QStringLiteral("shell");
        return r->isModal() ? QStringLiteral("dialog") : r->name();
    }
    // Writes event, route and other route with spaces between, such as "push /a shell" or "push
    // shell -". For a replacement the new route comes first and the old one second.
    void add(const char *what, NavigatorRoute &r, NavigatorRoute *other)
    {
        const QString line = QString::fromLatin1(what) + ' ' + nameOf(&r) + ' ' + nameOf(other);
        events.append(line);
        if (shared)
            shared->append(tag_ + line);
    }
    QString tag_;
};

class RouterTest : public ::testing::Test
{
protected:
    RouterConfig config()
    {
        RouterConfig c;
        c.routes = {route("/a"), route("/b"), route("/c"), route("/login"),
                    {QStringLiteral("/broken"), [](const RouterState &) -> PageDescriptor {
                         throw std::runtime_error("bad parameters");
                     }}};
        c.shell = ShellRouteDefinition{{route("/t0"), route("/t1"), route("/t2")},
                                       [](const RouterState &) { return PageDescriptor{QUrl("test:shell")}; }};
        // Looks the path up in the fixture's map at each call, so a test can change `redirects`
        // after the router has started. Only the path is matched, so "/a?k=1" finds the entry for
        // "/a".
        c.redirect = [this](const RouterState &state) -> std::optional<QString> {
            auto it = redirects.find(state.path);
            if (it == redirects.end())
                return std::nullopt;
            return it->second;
        };
        c.initialLocation = QStringLiteral("/t0");
        c.observers = {observer};
        return c;
    }
    Router &start()
    {
        router = std::make_unique<Router>(config());
        router->start();
        // Forgets the push of the shell at start, so tests see only the events they cause.
        observer->events.clear();
        return *router;
    }

    std::map<QString, QString> redirects;
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    // Declared last and so destroyed first, while the map and the observer that its config refers
    // to still exist.
    std::unique_ptr<Router> router;
};

TEST_F(RouterTest, StartsOnTheShellAndBuildsBranchesWhenFirstShown)
{
    Router &r = start();
    EXPECT_EQ(r.currentMatchedLocation(), "/t0");
    EXPECT_EQ(r.shellIndex(), 0);
    ASSERT_EQ(r.rootPageKeys().size(), 1);
    EXPECT_TRUE(r.rootNavigator().top()->isShell);
    EXPECT_NE(r.branchNavigator(0), nullptr);
    // A branch gets its navigator when it is first shown; until then there is none.
    EXPECT_EQ(r.branchNavigator(1), nullptr);
    EXPECT_FALSE(r.canPop());
}

TEST_F(RouterTest, BranchesKeepTheirPagesWhileAnotherIsShown)
{
    Router &r = start();
    const RoutePtr home = r.branchNavigator(0)->top();
    const RoutePtr shell = r.shellRoute();
    // The first visit builds the branch. The later switches, by index or by location, must find
    // the very same route objects, otherwise a tab would lose its pages and their state.
    r.goBranch(2);
    const RoutePtr third = r.branchNavigator(2)->top();
    EXPECT_EQ(r.currentMatchedLocation(), "/t2");
    r.goBranch(0);
    r.goBranch(2, true);
    r.go("/t0");
    EXPECT_EQ(r.branchNavigator(0)->top(), home);
    EXPECT_EQ(r.branchNavigator(2)->top(), third);
    EXPECT_EQ(r.shellRoute(), shell);
    // The observers hear nothing of tab switches, not even of the first page of a new branch.
    EXPECT_TRUE(observer->events.isEmpty()) << observer->events.join(", ").toStdString();
}

TEST_F(RouterTest, APagePushedOverTheShellCoversItAndPopsWithItsResult)
{
    Router &r = start();
    auto first = r.push("/a");
    EXPECT_EQ(r.currentMatchedLocation(), "/a");
    EXPECT_EQ(r.rootPageKeys().size(), 2);
    EXPECT_TRUE(r.canPop());
    r.pop(42);
    EXPECT_EQ(await(std::move(first)).toInt(), 42);
    EXPECT_EQ(r.currentMatchedLocation(), "/t0");

    auto second = r.push("/b");
    r.pop();
    // A pop without a result still completes the push, with an invalid QVariant, so the caller is
    // not left waiting.
    EXPECT_FALSE(await(std::move(second)).isValid());
    EXPECT_EQ(observer->events, (QStringList{"push /a shell", "pop /a shell", "push /b shell", "pop /b shell"}));
}

TEST_F(RouterTest, ReplacedAndGoneAwayPagesCompleteWithoutAValue)
{
    Router &r = start();
    auto replaced = r.push("/a");
    // The 7 is the extra of the new page, not a result for the replaced one, whose push completes
    // without a value. The stack stays at two: the shell and "/b".
    r.replace("/b", 7);
    EXPECT_EQ(r.currentMatchedLocation(), "/b");
    EXPECT_EQ(r.currentPage()->state.extra.toInt(), 7);
    EXPECT_EQ(r.rootPageKeys().size(), 2);
    auto removed = r.push("/c");
    r.go("/a");
    EXPECT_FALSE(await(std::move(replaced)).isValid());
    EXPECT_FALSE(await(std::move(removed)).isValid());
    // Going to a page drops the shell; the stack is that page alone.
    EXPECT_EQ(r.rootPageKeys().size(), 1);
    EXPECT_EQ(r.shellIndex(), -1);
    EXPECT_EQ(r.branchNavigator(0), nullptr);
    EXPECT_FALSE(r.canPop());
    // Builds a new shell with only the branch asked for; branch 0 of the dropped shell does not
    // come back.
    r.go("/t1");
    EXPECT_EQ(r.shellIndex(), 1);
    EXPECT_EQ(r.branchNavigator(0), nullptr);
}

TEST_F(RouterTest, PushingATabLocationShowsThatTab)
{
    Router &r = start();
    r.open("/a");
    // A tab is part of the shell and cannot lie over it, so the push removes "/a", switches the
    // tab and completes at once without a value.
    auto pushed = r.push("/t1?x=1");
    EXPECT_FALSE(await(std::move(pushed)).isValid());
    EXPECT_EQ(r.shellIndex(), 1);
    EXPECT_EQ(r.currentUri(), "/t1?x=1");
    EXPECT_EQ(r.rootPageKeys().size(), 1);
}

TEST_F(RouterTest, RedirectsRunForEveryNavigationUpToTheLimit)
{
    redirects = {{"/b", "/a?from=b"}};
    Router &r = start();
    r.open("/b");
    EXPECT_EQ(r.currentUri(), "/a?from=b");
    r.replace("/b");
    EXPECT_EQ(r.currentUri(), "/a?from=b");
    r.go("/b");
    EXPECT_EQ(r.currentUri(), "/a?from=b");

    // A chain of n redirects: five are followed, the sixth is an error.
    for (int n : {5, 6}) {
        redirects.clear();
        // For n = 5 this gives /r0 to /r1 and on to /r4, which leads to /c: five steps. For n = 6
        // the last step starts at /r5.
        for (int i = 0; i < n; ++i)
            redirects[QStringLiteral("/r%1").arg(i)] = i + 1 < n ? QStringLiteral("/r%1").arg(i + 1) : "/c";
        r.go("/r0");
        SCOPED_TRACE(n);
        if (n == 5) {
            EXPECT_EQ(r.currentUri(), "/c");
            EXPECT_EQ(r.currentPage()->page.source, QUrl("test:/c"));
        } else {
            EXPECT_TRUE(r.currentPage()->page.properties.value("error").toString().startsWith("too many redirects"));
        }
    }
    // The loop is reported as such, not as too many redirects, so the repeated location is noticed
    // before the limit is reached.
    redirects = {{"/x", "/y"}, {"/y", "/x"}};
    r.go("/x");
    EXPECT_TRUE(r.currentPage()->page.properties.value("error").toString().startsWith("redirect loop"));
}

TEST_F(RouterTest, UnknownPathsAndFailingBuildersShowTheErrorPages)
{
    Router &r = start();
    r.open("/nowhere?q=1");
    // No route matched, so the matched location is empty, while the error page is given the whole
    // location with its query.
    EXPECT_EQ(r.currentPage()->state.matchedLocation, "");
    EXPECT_EQ(r.currentPage()->page.properties.value("location"), "/nowhere?q=1");
    // The exception does not reach the caller of open(); its text becomes the error page's
    // property.
    r.open("/broken");
    EXPECT_EQ(r.currentPage()->page.properties.value("error"), "bad parameters");
}

TEST_F(RouterTest, RefreshPutsTheRedirectTargetInPlaceOfTheTopPage)
{
    Router &r = start();
    auto pending = r.push("/a?k=1");
    // Without a redirect a refresh leaves the page as it is. With one, only the top entry is
    // exchanged: the shell stays below, the count stays two, and the pending push completes
    // without a value.
    r.refresh();
    EXPECT_EQ(r.currentUri(), "/a?k=1");
    redirects = {{"/a", "/login"}};
    r.refresh();
    EXPECT_EQ(r.currentUri(), "/login");
    EXPECT_EQ(r.rootPageKeys().size(), 2);
    EXPECT_TRUE(r.rootNavigator().routes().front()->isShell);
    EXPECT_FALSE(await(std::move(pending)).isValid());
}

TEST_F(RouterTest, DialogsSitOnTheRootNavigatorAndPopFirst)
{
    Router &r = start();
    auto activity = std::make_shared<NavigationActivityObserver>();
    int pushes = 0;
    // Added before the router starts, so the shell's own push is counted as the first.
    activity->addListener([&] { ++pushes; });
    RouterConfig c = config();
    c.observers.push_back(activity);
    // Ends the router that start() made; the rest of the test goes through `router`, not `r`.
    router = std::make_unique<Router>(c);
    router->start();
    EXPECT_EQ(pushes, 1);

    RoutePtr dialog = router->pushModal(RouteKind::dialog);
    EXPECT_EQ(pushes, 2);
    EXPECT_TRUE(router->canPop());
    EXPECT_EQ(router->currentMatchedLocation(), "/t0"); // a dialog is no location
    EXPECT_EQ(router->rootPageKeys().size(), 1);
    // The dialog is on top, so it takes the pop and its result. `dialog` is still held here, so
    // its completion can be read after it has left the stack.
    router->pop(true);
    EXPECT_TRUE(await(PushCompletion::wait(dialog->completion())).toBool());
    EXPECT_FALSE(router->canPop());

    RoutePtr sheet = router->pushModal(RouteKind::popup);
    router->go("/a");
    // Going to a page also clears open modals; a route without a navigator is no longer on a
    // stack.
    EXPECT_EQ(sheet->navigator(), nullptr);
    (void)r;
}

TEST_F(RouterTest, ObserversAreToldInTheirOrder)
{
    QStringList log;
    auto first = std::make_shared<RecordingObserver>("1:");
    auto second = std::make_shared<RecordingObserver>("2:");
    // Both write to one log, which shows that an event reaches every observer in config order
    // before the next event is sent. The router is started directly, so the shell's push is
    // included.
    first->shared = second->shared = &log;
    RouterConfig c = config();
    c.observers = {first, second};
    Router r(c);
    r.start();
    r.open("/a");
    EXPECT_EQ(log, (QStringList{"1:push shell -", "2:push shell -", "1:push /a shell", "2:push /a shell"}));
}

// Counts what a RouteObserver tells it.
struct CountingAware : RouteAware
{
    QStringList calls;
    void didPush() override { calls << "push"; }
    void didPopNext() override { calls << "popNext"; }
    void didPushNext() override { calls << "pushNext"; }
    void didPop() override { calls << "pop"; }
};

TEST_F(RouterTest, RouteObserverTellsTheRouteBelowAndTheRouteItself)
{
    auto routes = std::make_shared<RouteObserver>();
    RouterConfig c = config();
    c.observers = {routes};
    Router r(c);
    r.start();
    r.open("/a");
    CountingAware below, top;
    // Subscribing reports a push at once, since the route is already there; the repeated call adds
    // no second one.
    routes->subscribe(below, r.rootNavigator().top());
    routes->subscribe(below, r.rootNavigator().top()); // once per route
    r.open("/b");
    routes->subscribe(top, r.rootNavigator().top());
    r.pop();
    // From here on neither the push of "/c" nor its replacement may reach `below`, although "/a"
    // is the route underneath.
    routes->unsubscribe(below);
    r.open("/c");
    r.replace("/b");
    EXPECT_EQ(below.calls, (QStringList{"push", "pushNext", "popNext"}));
    EXPECT_EQ(top.calls, (QStringList{"push", "pop"}));
}

} // namespace
} // namespace movra::platform

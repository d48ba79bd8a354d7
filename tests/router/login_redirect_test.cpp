/*
 * Checks which locations send a signed-out user to the login page, what the login location
 * remembers, and how a sign-in change or a startup link moves the router. The expected paths stand
 * here as literals; they are compared with the router's own set and then opened one by one, while
 * the remaining table routes must open without a redirect. The sign-out test keeps one container,
 * whose router and fake sign-in state carry over from step to step, so its steps depend on their
 * order.
 */
#include "router/app_router_provider.h"
#include "router/login_redirect.h"
#include "router/nav_mode.h"
#include "router/route_tables.h"
#include "tests/router/router_test_support.h"

#include <gtest/gtest.h>

namespace movra::router {
namespace {

// The routes marked "login" in the route tables, written out here so that a
// path misspelt in the code and in a table alike still fails.
const char *const kLoginRequiredPaths[] = {
    // wordbook
    "/wordbook/search", "/wordbook/frequency-heatmap", "/wordbook/learning-record", "/wordbook/my-book-list",
    "/wordbook/collect-book-detail", "/wordbook/wrong-book-detail", "/wordbook/my-book-detail",
    "/wordbook/add-words", "/wordbook/unit-study", "/wordbook/unit-review", "/wordbook/aibhs-show",
    "/wordbook/new-review", "/wordbook/fast-learning", "/wordbook/complete-exercise", "/wordbook/detail",
    "/wordbook/work-plan", "/wordbook/plan-review", "/wordbook/phonics-linkage", "/wordbook/series-index",
    "/wordbook/series-detail", "/wordbook/series-list", "/wordbook/series-create", "/wordbook/export-serie-pdf",
    "/wordbook/walkman", "/wordbook/add-sentence", "/wordbook/lecture-editorial", "/wordbook/unit-word-edit-list",
    "/wordbook/unit-list-edit",
    // game
    "/game", "/game/candy", "/game/ear", "/game/quick", "/game/ranking", "/game/my-prop",
    // store
    "/store/sign-in", "/store/gold-coin-mall", "/store/gold-coins-details", "/store/dress-kind",
    // plan
    "/plan", "/plan/history",
    // reading
    "/reading/calendar", "/reading/select-course", "/reading/search-course",
    "/reading/list",
    // sentence
    "/sentence/ai-speaking-detail",
    // my
    "/my/feedback", "/my/feedback/list", "/my/feedback/detail"};

// A set makes the comparison independent of order. It would also swallow a path listed twice,
// which is why the first test checks the array and the set for the same count.
QSet<QString> loginRequiredTable()
{
    QSet<QString> paths;
    for (const char *path : kLoginRequiredPaths)
        paths.insert(QString::fromLatin1(path));
    return paths;
}

TEST(LoginRedirectTest, EveryLoginRequiredPathGoesToTheLoginPageWithItsLocation)
{
    ASSERT_EQ(std::size(kLoginRequiredPaths), 48u);
    ASSERT_EQ(loginRequiredTable().size(), 48);
    EXPECT_EQ(loginRequiredPaths(), loginRequiredTable());
    auto router = routertest::appRouter(false);
    for (const QString &path : loginRequiredTable()) {
        SCOPED_TRACE(path.toStdString());
        // Each turn starts from an open tab again, not from the login page on which the previous
        // turn ended.
        router->go("/wordbook");
        router->open(path + "?a=1&b=%E8%AF%8D");
        // The whole location becomes one value, so its "&" turns into %26 and b does not become a
        // parameter of /login. The escapes are escaped again, %E8 to %25E8, and decoding once
        // gives back the location as it was opened.
        EXPECT_EQ(router->currentUri(), "/login?from=" + platform::encodeUriComponent(path + "?a=1&b=%E8%AF%8D"));
        EXPECT_EQ(router->currentPage()->state.queryParameters.value("from"), path + "?a=1&b=%E8%AF%8D");
    }
    // Spelt out by hand, so that this check does not lean on encodeUriComponent.
    router->open("/wordbook/detail?type=1&wordsBasicId=5");
    EXPECT_EQ(router->currentUri(), "/login?from=%2Fwordbook%2Fdetail%3Ftype%3D1%26wordsBasicId%3D5");
}

TEST(LoginRedirectTest, OpenPathsAreNotRedirected)
{
    auto router = routertest::appRouter(false);
    RouteList all;
    for (auto routes : {buildAccountRoutes(), buildWordbookRoutes(), buildSpokenRoutes(), buildSentenceRoutes(),
                        buildReadingRoutes(), buildGameRoutes(), buildStoreRoutes(), buildPlanRoutes(),
                        buildMyRoutes()})
        for (auto &route : routes)
            all.push_back(route);
    const QSet<QString> required = loginRequiredTable();
    QSet<QString> routed;
    int open = 0;
    for (const auto &route : all) {
        routed.insert(route.path);
        if (required.contains(route.path))
            continue;
        ++open;
        SCOPED_TRACE(route.path.toStdString());
        router->go("/wordbook");
        router->open(route.path + "?x=1");
        EXPECT_EQ(router->currentUri(), route.path + "?x=1");
    }
    // Every login-required path is a route of the tables.
    for (const QString &path : required)
        EXPECT_TRUE(routed.contains(path)) << path.toStdString();
    // A login-required route listed twice in the tables would be skipped twice but counted once in
    // the 48, and the sum would fail.
    EXPECT_EQ(open + 48, static_cast<int>(all.size()));
    // The redirect goes by whole paths, not prefixes: "/plan/history" needs a login,
    // "/plan/history/x" does not.
    for (const char *path : {"/wordbook", "/reading", "/spoken", "/my", "/plan/history/x", "/spoken/anything"}) {
        SCOPED_TRACE(path);
        router->go(QString::fromLatin1(path));
        EXPECT_EQ(router->currentMatchedLocation(), QString::fromLatin1(path));
    }
    // A logged-in user is never sent to the login page.
    auto in = routertest::appRouter(true);
    in->open("/plan");
    EXPECT_EQ(in->currentUri(), "/plan");
}

TEST(LoginRedirectTest, SigningOutRunsTheRedirectAgainAndSigningInDoesNot)
{
    platform::Container container({.overrides = {routertest::fakeAuth(true)}});
    auto router = container.read(appRouterProvider);
    ASSERT_TRUE(router);
    EXPECT_EQ(container.read(appRouterProvider), router); // one per container
    EXPECT_EQ(router->currentMatchedLocation(), "/wordbook");
    router->open("/plan");
    EXPECT_EQ(router->currentUri(), "/plan");

    // The changed state alone triggers the move; no navigation call is made. The login page takes
    // the place of "/plan", so two root pages remain, not three.
    routertest::authOf(container).set(false);
    EXPECT_EQ(router->currentUri(), "/login?from=%2Fplan");
    EXPECT_EQ(router->rootPageKeys().size(), 2); // the shell stays below

    routertest::authOf(container).set(true);
    EXPECT_EQ(router->currentUri(), "/login?from=%2Fplan");
    // Signing in leaves the login page up, so the caller has to move on to the stored location.
    // The dereference holds because "/plan" passes validFromLocation, which gives no value for a
    // rejected location.
    router->replace(*validFromLocation(router->currentPage()->state.queryParameters.value("from")));
    EXPECT_EQ(router->currentUri(), "/plan");

    // Signed out while an open page is on top: nothing moves.
    router->go("/wordbook/spell-exercise?selectType=2&wordsType=1");
    routertest::authOf(container).set(false);
    EXPECT_EQ(router->currentMatchedLocation(), "/wordbook/spell-exercise");
}

TEST(StartupDeepLinkTest, TabRootsAreGoneToAndOtherLinksPushedOverTheHomeTab)
{
    struct Case
    {
        const char *current;
        const char *link;
        bool pushed;
        const char *shown;
    };
    const Case cases[] = {
        {"/wordbook", "/wordbook/", false, "/wordbook"},
        {"/wordbook", "/reading", false, "/reading"},
        {"/wordbook", "/my///", false, "/my"},
        {"/wordbook", "/plan?x=1", true, "/plan?x=1"},
        {"/wordbook", "movra://open/wordbook/select-book?type=plan", true, "/wordbook/select-book?type=plan"},
        {"/reading", "/plan?x=1", false, "/plan?x=1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        auto router = routertest::appRouter(true);
        router->go(QString::fromLatin1(c.current));
        openStartupDeepLink(*router, QString::fromLatin1(c.link));
        EXPECT_EQ(router->currentUri(), QString::fromLatin1(c.shown));
        EXPECT_EQ(router->canPop(), c.pushed);
    }
    auto router = routertest::appRouter(false);
    // "%zz" is no valid escape. The error is thrown before the router moves, so the start location
    // stays.
    EXPECT_THROW(openStartupDeepLink(*router, "/plan?x=%zz"), std::invalid_argument);
    EXPECT_EQ(router->currentUri(), "/wordbook");
    openStartupDeepLink(*router, "/plan");
    EXPECT_EQ(router->currentUri(), "/login?from=%2Fplan");
}

} // namespace
} // namespace movra::router

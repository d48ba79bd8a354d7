/*
 * Tests which command-line arguments count as links, and what opening a link does. A location that
 * parses moves the router; one that does not is passed to the error hooks and leaves the router
 * where it was. The error hooks are static state, so the second test resets them before and after
 * its run.
 */
#include "app/error_hooks.h"
#include "app/startup_links.h"

#include "platform/router/router.h"
#include "router/app_router.h"

#include <gtest/gtest.h>

namespace movra::app {
namespace {

TEST(StartupLinksTest, OnlyLocationsOfTheRouteTablesOpen)
{
    const platform::RouterConfig config = router::appRouterConfig({});
    const std::vector<std::string> arguments = {
        "/S",                     // an installer switch
        "/home/pupil/notes.txt",  // a file path
        "/wordbook/detail?type=1&wordsBasicId=5",
        "--verbose",
        "//evil.example/wordbook",
        "/reading",               // a tab root
        "/",
        "/plan/history/x",        // not an exact path of the tables
        "/wordbook/search%zz",    // no valid address
        "C:\\Users\\pupil",
        "/my/setting",
    };
    // Three of the eleven arguments stay, in the order given. The query is no part of the match
    // with the route tables but is kept in the result.
    EXPECT_EQ(StartupLinks::fromArguments(arguments, config),
              (QStringList{"/wordbook/detail?type=1&wordsBasicId=5", "/reading", "/my/setting"}));
}

TEST(StartupLinksTest, ALinkThatDoesNotParseGoesToTheErrorHooksAndNavigatesNothing)
{
    ErrorHooks::resetForTests();
    QStringList reported;
    // The error comes as an exception_ptr, so it is thrown again to get at its text. The handler
    // refers to the local `reported`, which is why it must not stay set after the test.
    ErrorHooks::setUncaughtHandler([&](std::exception_ptr error, const QString &) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            reported << QString::fromUtf8(e.what());
        }
        return false;
    });
    auto router = router::createAppRouter({});
    const QString before = router->currentUri();

    StartupLinks::open(*router, QStringLiteral("/plan?x=%zz"));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.front().contains(QStringLiteral("/plan?x=%zz"))) << reported.front().toStdString();
    EXPECT_EQ(router->currentUri(), before);

    // A good link afterwards moves the router and adds no report, so the failed one left nothing
    // behind.
    StartupLinks::open(*router, QStringLiteral("/reading"));
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(router->currentMatchedLocation(), QStringLiteral("/reading"));
    ErrorHooks::resetForTests();
}

} // namespace
} // namespace movra::app

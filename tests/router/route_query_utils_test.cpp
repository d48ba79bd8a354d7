/*
 * Pins how route text becomes numbers, how bad values are reported and what each navigation mode
 * returns. A single integer rule is tested first; the query readers share it and differ in whether
 * a failed value throws, falls back or yields nothing. Request readers raise an error type of
 * their own. The last tests cover the check on a return location and run a small router to see
 * which navigation task receives a popped value.
 */
#include "router/nav_mode.h"
#include "router/route_query_utils.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::router {
namespace {

// Returns the thrown error so that its message and source can both be checked. If nothing is
// thrown, it records a failure and returns an empty error, which lets the calling test go on;
// other exception types pass through.
template<typename F>
RouteFormatError formatErrorOf(F &&read)
{
    try {
        read();
    } catch (const RouteFormatError &error) {
        return error;
    }
    ADD_FAILURE() << "no format error";
    return RouteFormatError(QString());
}

TEST(RouteQueryUtilsTest, OneIntegerRule)
{
    struct Case
    {
        std::optional<QString> text;
        std::optional<qint64> value;
    };
    // Outer whitespace and one sign are accepted, hex only without a sign. Values past 64 bits
    // signed are refused, not wrapped: 0x8000000000000000 is one above the maximum and gives no
    // value, although its bits would fit.
    const Case cases[] = {
        {"7", 7},
        {" 7 ", 7},
        {"\t7\n", 7},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"0x1F", 31},
        {"0x7fffffffffffffff", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"0x8000000000000000", std::nullopt},
        {"-0x1F", std::nullopt},
        {"0x", std::nullopt},
        {"7a", std::nullopt},
        {"1.5", std::nullopt},
        {"+-7", std::nullopt},
        {"7 7", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or("<absent>").toStdString());
        EXPECT_EQ(parseRouteInt(c.text), c.value);
    }
}

TEST(RouteQueryUtilsTest, ReadersOfRequiredAndOptionalValues)
{
    const QueryParameters q{{"zero", "0"}, {"negative", "-3"}, {"seven", " 7 "}, {"word", "x"}};
    EXPECT_EQ(requiredQueryInt(q, "zero"), 0);
    EXPECT_EQ(requiredQueryInt(q, "negative"), -3);
    EXPECT_EQ(requiredPositiveQueryInt(q, "seven"), 7);
    // The four keys fail for different reasons: not positive, not a number, not there. The message
    // is the same, and the source separates them, holding the raw text when the key exists and
    // nothing when it does not.
    for (const char *key : {"zero", "negative", "word", "absent"}) {
        SCOPED_TRACE(key);
        const auto error = formatErrorOf([&] { requiredPositiveQueryInt(q, key); });
        EXPECT_EQ(error.message(), QStringLiteral("缺少或无效的必传路由参数：") + key);
        EXPECT_EQ(error.source(), q.contains(key) ? std::optional(q.value(key)) : std::nullopt);
    }
    EXPECT_EQ(formatErrorOf([&] { requiredQueryInt(q, "word"); }).source(), "x");
    // The fallback serves missing and unreadable values alike, but a readable 0 is kept and not
    // replaced by 1.
    EXPECT_EQ(optionalQueryInt(q, "absent", 1), 1);
    EXPECT_EQ(optionalQueryInt(q, "zero", 1), 0);
    EXPECT_EQ(optionalQueryInt(q, "word", 5), 5);
    EXPECT_EQ(nullableQueryInt(q, "word"), std::nullopt);
    EXPECT_EQ(nullableQueryInt(q, "negative"), -3);
    EXPECT_EQ(contextQueryInt(q, "absent", false), 0);
    EXPECT_THROW(contextQueryInt(q, "absent", true), RouteFormatError);
    EXPECT_EQ(contextQueryInt(q, "seven", true), 7);
}

TEST(RouteQueryUtilsTest, RequestReadersRaiseStateErrors)
{
    EXPECT_EQ(requiredRequestInt(0, "bookId"), 0);
    // An empty result means that nothing was thrown, so it cannot match the expected texts below.
    const auto message = [](auto &&read) {
        try {
            read();
        } catch (const RequestParameterError &error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(message([] { requiredRequestInt(std::nullopt, "bookId"); }), "缺少必传请求参数：bookId");
    EXPECT_EQ(message([] { requiredPositiveRequestId(0, "bookId"); }), "缺少或无效的必传请求参数：bookId");
    EXPECT_EQ(message([] { positiveRequestIdOrNull(std::nullopt, false); }), "缺少必传请求参数：courseId");
    // With the flag set the value comes back as given, so even -1 passes.
    EXPECT_EQ(positiveRequestIdOrNull(std::nullopt, true), std::nullopt);
    EXPECT_EQ(positiveRequestIdOrNull(-1, true), -1);
    EXPECT_EQ(message([] { requiredRequestText(QString()); }), "缺少或无效的必传请求参数：reviewDay");
    EXPECT_EQ(requiredRequestText(QStringLiteral("3")), "3");
}

TEST(NavModeTest, ValidFromLocation)
{
    struct Case
    {
        std::optional<QString> from;
        bool valid;
    };
    // A valid location has exactly one leading slash; "//a" would name a host in a URI reference.
    const Case cases[] = {{"/a", true},   {"/plan", true}, {"/wordbook/detail?type=1", true},
                          {"//a", false}, {"a", false},    {"", false},
                          {"https://x.example/a", false},  {std::nullopt, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from.value_or("<absent>").toStdString());
        EXPECT_EQ(validFromLocation(c.from), c.valid ? c.from : std::nullopt);
    }
}

TEST(NavModeTest, OnlyPushWaitsForThePoppedResult)
{
    platform::RouterConfig config;
    for (const char *path : {"/a", "/b", "/c"})
        config.routes.push_back({QString::fromLatin1(path), [](const platform::RouterState &) {
                                     return platform::PageDescriptor{};
                                 }});
    config.initialLocation = QStringLiteral("/a");
    platform::Router router(config);
    router.start();

    // The task is kept and awaited later, because its result is settled when "/b" leaves the
    // stack. The replace below removes it without a pop, so it ends with an invalid value.
    auto pushed = navigate(router, NavMode::push, "/b");
    auto replaced = navigate(router, NavMode::replace, "/c");
    EXPECT_EQ(router.currentMatchedLocation(), "/c");
    EXPECT_FALSE(movra::test::await(std::move(replaced)).isValid());
    auto second = navigate(router, NavMode::push, "/b", 3);
    auto gone = navigate(router, NavMode::go, "/a");
    EXPECT_FALSE(movra::test::await(std::move(gone)).isValid());
    EXPECT_FALSE(movra::test::await(std::move(pushed)).isValid()); // replaced, not popped
    EXPECT_FALSE(movra::test::await(std::move(second)).isValid());

    auto third = navigate(router, NavMode::push, "/b");
    // The argument of pop becomes the result of the push that opened the page.
    router.pop(QStringLiteral("done"));
    EXPECT_EQ(movra::test::await(std::move(third)).toString(), "done");
}

} // namespace
} // namespace movra::router

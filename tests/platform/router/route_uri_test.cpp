/*
 * Pins down how RouteUri splits a location into path and query, and how encodeUriComponent and
 * buildLocation write one. Parsing normalises the path and decodes the query, and the last test
 * closes the circle by parsing what was built.
 */
#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

TEST(RouteUriTest, ParsesPathAndQuery)
{
    struct Case
    {
        const char *text;
        const char *path;
        const char *uri;
    };
    // Trailing slashes go, an empty text becomes "/", and scheme, host and fragment are dropped,
    // so one page has one path however it is addressed.
    const Case cases[] = {
        {"/wordbook", "/wordbook", "/wordbook"},
        {"/wordbook/", "/wordbook", "/wordbook"},
        {"/wordbook///", "/wordbook", "/wordbook"},
        {"", "/", "/"},
        {"/", "/", "/"},
        {"/plan?x=1", "/plan", "/plan?x=1"},
        {"movra://app/plan?x=1#top", "/plan", "/plan?x=1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const RouteUri uri = RouteUri::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(uri.path, QString::fromUtf8(c.path));
        EXPECT_EQ(uri.toString(), QString::fromUtf8(c.uri));
    }
    // "%zz" is no hexadecimal escape; malformed input throws instead of being passed through.
    EXPECT_THROW(RouteUri::parse(QStringLiteral("/a?b=%zz")), std::invalid_argument);
}

TEST(RouteUriTest, DecodesQueryComponentsAndKeepsTheLastOfARepeatedKey)
{
    const auto uri = RouteUri::parse(QStringLiteral("/a?name=%E5%8D%95%E8%AF%8D&n=+7&flag&n2=a%2Bb&k=1&k=2"));
    const auto query = uri.queryParameters();
    EXPECT_EQ(query.value("name"), QStringLiteral("单词"));
    EXPECT_EQ(query.value("n"), QStringLiteral(" 7"));
    // A key without "=" is present with an empty value. value() alone could not tell it from a
    // missing key, hence the check with contains().
    EXPECT_TRUE(query.contains("flag"));
    EXPECT_EQ(query.value("flag"), QString());
    EXPECT_EQ(query.value("n2"), QStringLiteral("a+b"));
    EXPECT_EQ(query.value("k"), QStringLiteral("2"));
}

TEST(RouteUriTest, EncodesOneComponentAndBuildsLocationsThatReadBack)
{
    EXPECT_EQ(encodeUriComponent(QStringLiteral("/wordbook/detail?type=1&wordsBasicId=5")),
              QStringLiteral("%2Fwordbook%2Fdetail%3Ftype%3D1%26wordsBasicId%3D5"));
    // A space becomes %20, not "+", and a real plus becomes %2B, because the parser reads "+" as a
    // space.
    EXPECT_EQ(encodeUriComponent(QStringLiteral("aZ09-_.!~*'() +")), QStringLiteral("aZ09-_.!~*'()%20%2B"));
    EXPECT_EQ(encodeUriComponent(QStringLiteral("词")), QStringLiteral("%E8%AF%8D"));

    // The "&" and "=" inside the title would split the query if left unencoded; the empty value
    // has to survive as well.
    const QueryItems items{{"title", "单元 复习&1=2"}, {"list", "[\"a\",\"b\"]"}, {"empty", ""}};
    const QString location = buildLocation(QStringLiteral("/x"), items);
    EXPECT_EQ(RouteUri::parse(location).queryItems(), items);
    EXPECT_EQ(buildLocation(QStringLiteral("/x"), {}), QStringLiteral("/x"));
}

} // namespace
} // namespace movra::platform

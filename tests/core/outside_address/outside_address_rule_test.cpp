/*
 * Runs tables of addresses through two rules for outside connections. mediaFetchAddress hands back
 * the URL to fetch, possibly rewritten, or no value when it refuses; isAllowedServerAddress only
 * answers yes or no. They differ on plain http to an outside host: the first turns it into https,
 * the second refuses it. Both take a flag that admits http to a loopback host.
 */
#include "core/outside_address/outside_address_rule.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

// The rewrite drops an explicit port 80 together with the http scheme, because https sent to port
// 80 would reach the plain http service. Loopback http keeps its scheme and its port 8080, but
// only while the flag is true.
TEST(OutsideAddressRuleTest, MediaAddressTable)
{
    const struct
    {
        const char *url;
        bool allowLoopback;
        const char *expected; // nullptr: refused
    } cases[] = {
        {"https://cdn.example/a.mp3", false, "https://cdn.example/a.mp3"},
        {"http://cdn.example/a.mp3?x=1", false, "https://cdn.example/a.mp3?x=1"},
        {"http://cdn.example:80/a.mp3", false, "https://cdn.example/a.mp3"},
        {"HTTP://cdn.example/a.mp3", true, "https://cdn.example/a.mp3"},
        {"http://127.0.0.1:8080/audio/apple.mp3", true, "http://127.0.0.1:8080/audio/apple.mp3"},
        {"http://127.0.0.1:8080/audio/apple.mp3", false, nullptr},
        {"http://localhost/a.mp3", true, "http://localhost/a.mp3"},
        {"ftp://cdn.example/a.mp3", true, nullptr},
        {"file:///etc/passwd", true, nullptr},
        {"data:audio/mp3;base64,AAAA", true, nullptr},
        {"assets/mp3/ding.mp3", true, nullptr},
        {"https://user:pw@cdn.example/a.mp3", true, nullptr},
        {"https:///nohost", true, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QUrl> result = mediaFetchAddress(QUrl(QString::fromLatin1(c.url)), c.allowLoopback);
        if (!c.expected) {
            EXPECT_FALSE(result.has_value()) << c.url;
        } else {
            // An assertion rather than an expectation, because the next line dereferences the
            // optional. It ends the test at the first row that is wrongly refused.
            ASSERT_TRUE(result.has_value()) << c.url;
            EXPECT_EQ(result->toString(), QString::fromLatin1(c.expected)) << c.url;
        }
    }
}

TEST(OutsideAddressRuleTest, ServiceAddressesStayHttpsOnly)
{
    EXPECT_TRUE(isAllowedServerAddress(QUrl(QStringLiteral("https://oss.example/up")), false));
    EXPECT_FALSE(isAllowedServerAddress(QUrl(QStringLiteral("http://oss.example/up")), true));
    EXPECT_TRUE(isAllowedServerAddress(QUrl(QStringLiteral("http://127.0.0.1:9/up")), true));
    EXPECT_FALSE(isAllowedServerAddress(QUrl(QStringLiteral("http://127.0.0.1:9/up")), false));
}

TEST(ServerAddressRule, HttpsAnywhereHttpOnlyToLoopbackWhenAllowed)
{
    const struct
    {
        const char *url;
        bool allowLoopback;
        bool allowed;
    } cases[] = {
        {"https://oss.example/up", false, true},
        {"http://oss.example/up", true, false},
        {"http://127.0.0.1:8080/up", true, true},
        {"http://127.0.0.1:8080/up", false, false},
        {"http://localhost/up", true, true},
        {"http://[::1]:9/up", true, true},
        {"http://127.0.0.1.evil.example/", true, false},
        {"ftp://127.0.0.1/x", true, false},
        {"file:///etc/passwd", true, false},
        {"https:///nohost", false, false},
        {"", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAllowedServerAddress(QUrl(QString::fromLatin1(c.url)), c.allowLoopback), c.allowed) << c.url;
}

} // namespace
} // namespace movra::core

/*
 * Checks that the environment and hosts chosen at build time reach AppConfig, and how static file
 * addresses are formed. The EXPECTED_ macros must be defined by the build as string literals;
 * expectations are worked out from them, so the same tests fit builds with different settings.
 */
#include "core/config/app_config.h"

#include <gtest/gtest.h>

#include <vector>

namespace movra::core {
namespace {

TEST(AppConfigTest, BuildSettingsReachTheConfig)
{
    EXPECT_EQ(AppConfig::env(), appEnvFromValue(QStringLiteral(EXPECTED_ENV)));
    EXPECT_EQ(AppConfig::isProduction(), QStringLiteral(EXPECTED_ENV) == u"product");
    EXPECT_EQ(AppConfig::configuredHost(AppEnv::product), QStringLiteral(EXPECTED_PRODUCT_URL));
    EXPECT_EQ(AppConfig::configuredHost(AppEnv::develop), QStringLiteral(EXPECTED_DEVELOP_URL));

    // Product talks to the production host, develop to the test host, unless overridden.
    const QString override = QStringLiteral(EXPECTED_OVERRIDE_URL);
    const QString expected = !override.isEmpty() ? override
                             : AppConfig::isProduction() ? QStringLiteral(EXPECTED_PRODUCT_URL)
                                                         : QStringLiteral(EXPECTED_DEVELOP_URL);
    EXPECT_EQ(AppConfig::baseUrl(), expected);
    // The base URL ends in a slash, whereas the static host is kept without one, since
    // "/app/static/" is appended to it.
    EXPECT_TRUE(AppConfig::baseUrl().endsWith(u'/'));
    EXPECT_EQ(staticResourceUrl(), QStringLiteral(EXPECTED_STATIC_URL));
}

TEST(AppConfigTest, StaticFileAddressesOnTheGivenOrTheBuildsHost)
{
    struct Case
    {
        std::optional<QString> host;
        QString expected;
    };
    const QString build = QStringLiteral(EXPECTED_STATIC_URL);
    // Trailing slashes are cut before joining, so a host ending in two still gives a single one,
    // and "/" shrinks to nothing. An empty host yields an empty address and does not fall back to
    // the build's host; only nullopt does.
    const std::vector<Case> cases{
        {QStringLiteral("https://static.example"), QStringLiteral("https://static.example/app/static/a.png")},
        {QStringLiteral("https://static.example//"), QStringLiteral("https://static.example/app/static/a.png")},
        {QString(), QString()},
        {QStringLiteral("/"), QString()},
        {std::nullopt, build.isEmpty() ? QString() : build + QStringLiteral("/app/static/a.png")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(staticResourceUrl(QStringLiteral("a.png"), c.host), c.expected)
            << c.host.value_or(QStringLiteral("(the build's)")).toStdString();
}

TEST(AppConfigTest, EnvironmentTexts)
{
    EXPECT_EQ(appEnvText(AppEnv::product), "product");
    EXPECT_EQ(appEnvText(AppEnv::develop), "develop");
    // Matching is exact, so a wrong case, a short form or a trailing space gives develop, and a
    // mistyped setting cannot select product.
    for (const char *text : {"develop", "", "Product", "prod", "product "})
        EXPECT_EQ(appEnvFromValue(QString::fromUtf8(text)), AppEnv::develop) << text;
    EXPECT_EQ(appEnvFromValue(u"product"), AppEnv::product);
}

} // namespace
} // namespace movra::core

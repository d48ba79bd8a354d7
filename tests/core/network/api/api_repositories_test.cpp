/*
 * Runs the layers above the API client end to end: a repository and the JSON post function talk to
 * a local signed server, and the container providers are read with and without their setup. The
 * fixture points a client from the real factory at its own server, so a scripted reply comes back
 * only if the request's signature matched. The provider test uses no server; it relies on static
 * setup state, which it resets before and after.
 */
#include "core/config/app_config.h"
#include "core/network/api/api_all_config_repository.h"
#include "core/network/api/api_client_setup.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "platform/state/container.h"
#include "tests/core/network/api_test_server.h"
#include "tests/core/network/network_test_helpers.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Json;

class ApiRepositoriesTest : public ::testing::Test
{
protected:
    // Every call builds a new client, but the clients share the fixture's credentials object, so a
    // test can still change the domain id before it sends.
    std::shared_ptr<platform::HttpClient> client()
    {
        ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = credentials;
        config.deviceInfo = []() -> QCoro::Task<AppRequestDeviceInfo> {
            co_return AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("dev"), std::nullopt};
        };
        return ApiHttpClients::makeApiClient(std::move(config));
    }

    test::ApiTestServer server;
    std::shared_ptr<test::FakeCredentials> credentials = std::make_shared<test::FakeCredentials>();
};

TEST_F(ApiRepositoriesTest, AllConfigDataIsReadThroughTheSignedClient)
{
    server.reply("bookV2/getAllConfigData",
                 R"({"code":200,"msg":"ok","data":{"showIndexPk":"1","wordSpellSpeed":"0.8"}})");
    ApiAllConfigRepository repository(client());
    const DataResponse<AllConfigBean> response = test::run(repository.getAllConfigData());
    EXPECT_EQ(response.data.showIndexPk, QStringLiteral("1"));
    EXPECT_EQ(response.data.wordSpellSpeed, QStringLiteral("0.8"));

    // This reply replaces the earlier one for the same path, so one repository sees a success and
    // then a failure code.
    server.reply("bookV2/getAllConfigData", R"({"code":500,"msg":"服务繁忙"})");
    try {
        test::run(repository.getAllConfigData());
        ADD_FAILURE() << "a failure code was accepted";
    } catch (const ResponseError &error) {
        EXPECT_EQ(error.msg(), "服务繁忙");
    }
}

TEST_F(ApiRepositoriesTest, PostJsonGivesTheEnvelope)
{
    credentials->domainId = QStringLiteral("d-3");
    const auto post = apiPostJson(client());
    const Json envelope = test::run(post(QStringLiteral("app-version/judgeShowAiFun"), Json{{"phoneType", 3}}));
    EXPECT_EQ(envelope["code"], 200);
    // The caller posted just phoneType; domainId came from the credentials on the way out. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(envelope["data"]["body"], (Json{{"phoneType", 3}, {"domainId", "d-3"}}));
}

TEST(ApiProvidersTest, ClientsAreSharedAndNeedTheSetupFirst)
{
    ApiClientSetup::resetForTests();
    {
        // This container is destroyed before the setup is installed, so nothing kept from the
        // failed read can reach the reads below.
        platform::Container container;
        EXPECT_THROW(container.read(apiHttpClientProvider), std::logic_error);
    }
    ApiClientSetup::install(std::make_shared<test::FakeCredentials>(), {});
    platform::Container container;
    const auto api = container.read(apiHttpClientProvider);
    ASSERT_TRUE(api);
    EXPECT_EQ(container.read(apiHttpClientProvider), api);
    EXPECT_EQ(api->options().baseUrl, QUrl(AppConfig::baseUrl()));
    EXPECT_EQ(api->options().connectTimeout, platform::Millis(15'000));
    EXPECT_EQ(container.read(aiHttpClientProvider)->options().sendTimeout, platform::Millis(60'000));
    EXPECT_EQ(container.read(pdfDownloadHttpClientProvider)->options().receiveTimeout, platform::Millis(60'000));
    EXPECT_NE(container.read(allConfigRepositoryProvider), nullptr);
    ApiClientSetup::resetForTests();
}

} // namespace
} // namespace movra::core

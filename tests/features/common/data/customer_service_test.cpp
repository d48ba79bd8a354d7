/*
 * Checks how customer-service data is fetched and how the mini program or chat is opened from it.
 * The repository test runs against a scripted API client and looks at both the request sent and
 * the bean read back. The launcher tests first cover the path building alone, then whole launches
 * over an in-process channel whose fake SDK records the calls it gets. The launch test also goes
 * through the process-wide AppStorage, which it has to initialise before launching and reset
 * afterwards.
 */
#include "features/common/data/customer_service_launcher.h"
#include "features/common/data/customer_service_repository.h"

#include "core/storage/app_storage.h"
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::common {
namespace {

using platform::Json;
using test::await;

TEST(CustomerServiceRepositoryTest, AsksForTheMiniProgramAndTheContactCard)
{
    test::ScriptedClient api;
    // Replies are consumed in request order, so the mini program reply must stay ahead of the card
    // reply.
    api.api->replies = {
        Json::parse(R"({"code": 200, "data": {"appId": "gh_kf", "pagePath": "pages/kf/index", "type": "0"}})"),
        Json::parse(R"({"code": 200, "data": {"kfCode": "K1", "vtAddType": 2}})"),
    };
    CustomerServiceRepository repository(api.client);

    const auto app = await(repository.getKfMinAppDataV2());
    EXPECT_EQ(api.last().method, "GET");
    EXPECT_EQ(api.last().url().toString(), QStringLiteral("https://api.example/user/getKfMinAppDataV2"));
    EXPECT_EQ(app.data.appId, QStringLiteral("gh_kf"));
    EXPECT_EQ(app.data.toJson().dump(), R"({"appId":"gh_kf","pagePath":"pages/kf/index","type":"0"})");

    const auto card = await(repository.getActivateAddVtData(3));
    EXPECT_EQ(api.last().method, "POST");
    EXPECT_EQ(api.last().path, QStringLiteral("user/getActivateAddVtData"));
    // Only modelType comes from the caller (3 here); the repository adds haveWx itself.
    EXPECT_EQ(api.last().jsonBody()->dump(), R"({"modelType":3,"haveWx":1})");
    EXPECT_EQ(card.data.vtAddType, 2);
    // The reply held just kfCode and vtAddType; the other keys are still written, as null, so the
    // writer keeps a fixed key set.
    EXPECT_EQ(card.data.toJson().dump(),
              R"({"cardType":null,"customerUrl":null,"kfCode":"K1","kfSimpleCode":null,"vtAddType":2})");
}

TEST(CustomerServiceLauncherTest, BuildsTheMiniProgramPathWithSafeQueryValues)
{
    const struct
    {
        std::optional<QString> image;
        std::optional<QString> domain;
        // With encode true the whole image value is escaped, so "a b/c" becomes a%20b%2Fc. With
        // false the value may already be escaped: a/b%20c passes unchanged, and only characters
        // that would break the query are escaped, such as & to %26, # to %23, a space or non-ASCII
        // text.
        bool encode;
        const char *expected;
    } cases[] = {
        {std::nullopt, std::nullopt, false, "pages/kf?kfImage=&domainId="},
        {QStringLiteral("a b/c"), QStringLiteral("d1"), true, "pages/kf?kfImage=a%20b%2Fc&domainId=d1"},
        {QStringLiteral("a/b%20c"), QStringLiteral("d1"), false, "pages/kf?kfImage=a/b%20c&domainId=d1"},
        {QStringLiteral("x&domainId=evil#f"), QStringLiteral("d&1"), false,
         "pages/kf?kfImage=x%26domainId=evil%23f&domainId=d%261"},
        {QStringLiteral("图 1"), std::nullopt, false, "pages/kf?kfImage=%E5%9B%BE%201&domainId="},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CustomerServiceLauncher::kfMiniProgramPath(QStringLiteral("pages/kf"), c.image, c.domain, c.encode),
                  QString::fromUtf8(c.expected));
}

// Stands in for the SDK side of the channel. The messenger is declared before the channel because
// the channel is built from it, and the handler captures this, so an instance must stay where it
// was constructed.
struct FakeSdk
{
    platform::LocalMessenger messenger;
    platform::MethodChannel channel{messenger, shared::WeChatService::kChannel};
    bool installed = true;
    std::vector<platform::MethodCall> calls;

    FakeSdk()
    {
        channel.setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            calls.push_back(call);
            // Only the installed check follows the flag; other methods succeed with true, so a
            // false from the launcher must come from that check.
            reply.success(call.method == "isWeChatInstalled" ? Json(installed) : Json(true));
        });
    }
};

TEST(CustomerServiceLauncherTest, OpensOnlyWhenTheMessagingAppIsInstalled)
{
    QTemporaryDir dir;
    core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    // The stored value has a space so that the path below shows it was read from storage and
    // escaped: "D 7" becomes D%207.
    core::AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("D 7"));

    FakeSdk sdk;
    CustomerServiceLauncher launcher(std::make_shared<shared::WeChatService>(&sdk.messenger));
    EXPECT_TRUE(await(launcher.launchKfMiniProgram(QStringLiteral("gh_kf"), QStringLiteral("img"),
                                                   QStringLiteral("pages/kf"))));
    ASSERT_EQ(sdk.calls.back().method, "launchMiniProgram");
    EXPECT_EQ(sdk.calls.back().arguments["path"], "pages/kf?kfImage=img&domainId=D%207");
    EXPECT_EQ(sdk.calls.back().arguments["miniProgramType"], 0);
    EXPECT_TRUE(await(launcher.openCustomerServiceChat(QStringLiteral("https://work.example/kf"))));

    sdk.installed = false;
    // Drops the calls of the successful launches, so the count below covers just the two refused
    // ones.
    sdk.calls.clear();
    EXPECT_FALSE(await(launcher.launchKfMiniProgram(QStringLiteral("gh_kf"), std::nullopt, QStringLiteral("p"))));
    EXPECT_FALSE(await(launcher.openCustomerServiceChat(QStringLiteral("https://work.example/kf"))));
    EXPECT_EQ(sdk.calls.size(), 2u) << "only the installed checks";

    // No handler is registered on this messenger, as on a platform without the plug-in. That
    // surfaces as an exception, not as "not installed".
    platform::LocalMessenger noPlugIn;
    CustomerServiceLauncher desktop(std::make_shared<shared::WeChatService>(&noPlugIn));
    EXPECT_THROW(await(desktop.isWeChatInstalled()), shared::WeChatSdkError);
    core::AppStorage::resetForTests();
}

} // namespace
} // namespace movra::features::common

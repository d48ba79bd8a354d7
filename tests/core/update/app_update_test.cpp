/*
 * Drives the app-update controller, repository and installer through a container whose API client,
 * request parameters and installer are replaced by test doubles. A scope queues replies, reads the
 * controller's state, which sends the check, and then looks at the recorded request and the
 * offered update. Installation runs through updateNow, and the fake installer suspends long enough
 * for the running state to be observed. Replies have to be queued before the state is first read,
 * because that read uses them up. The last test uses the real installer class and expects it to
 * refuse.
 */
#include "core/update/app_update_controller.h"

#include "platform/async/async.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Container;
using platform::Json;
using test::await;

// The brand is left out by default, so the request body expected below has no brand key at all.
JudgeAppUpdateParams params(std::optional<QString> brand = std::nullopt)
{
    return JudgeAppUpdateParams{.appVersionName = "8.0.5", .appVersionCode = "2026102902", .phoneType = 3, .brand = brand};
}

// An installer whose installation waits until released, then succeeds or fails.
class FakeInstaller : public AppUpdateInstaller
{
public:
    bool fail = false;
    int calls = 0;
    QCoro::Task<void> update(AppUpdateBean, platform::CancelToken) override
    {
        // Counted before the wait, so an install that is still running or later fails is included.
        ++calls;
        // Without this suspension the install would finish inside the call, and no test could see
        // the installing state or try a second install meanwhile.
        co_await platform::sleep(platform::Millis(20));
        if (fail)
            throw std::runtime_error("disk full");
    }
};

struct Scope
{
    test::ScriptedClient api;
    std::shared_ptr<FakeInstaller> installer = std::make_shared<FakeInstaller>();
    // Declared last, so it is destroyed first, while the client and installer its overrides refer
    // to still exist.
    std::unique_ptr<Container> container;

    // No platform: the build's own.
    explicit Scope(std::optional<QString> platformName)
    {
        std::vector<platform::Override> overrides{
            apiHttpClientProvider.overrideWithValue(api.client),
            appUpdateParamsProvider.overrideWithValue([]() -> QCoro::Task<JudgeAppUpdateParams> { co_return params(); }),
            appUpdateInstallerProvider.overrideWithValue(installer),
        };
        // The platform is overridden only when a name is given; otherwise the provider's own value
        // decides, which is the case the first test needs.
        if (platformName)
            overrides.push_back(appUpdatePlatformProvider.overrideWithValue(*platformName));
        container = std::make_unique<Container>(platform::ContainerOptions{.overrides = std::move(overrides)});
    }

    AppUpdateState state() { return await(container->readFuture(appUpdateControllerProvider)); }
    AppUpdateController &controller() { return container->read(appUpdateControllerProvider.notifier()); }
};

TEST(AppUpdate, OnThisPlatformNoUpdateAndNoRequest)
{
    Scope scope(std::nullopt);
    EXPECT_EQ(scope.state(), AppUpdateState{});
    EXPECT_TRUE(scope.api.api->requests.empty());
    // With no update on offer, updateNow reports false and must not reach the installer, which the
    // zero count below confirms.
    EXPECT_FALSE(await(scope.controller().updateNow()));
    EXPECT_EQ(scope.installer->calls, 0);
}

TEST(AppUpdate, OnAPhoneOnlyCanUpdateOneOffersTheUpdate)
{
    // Only the exact value 1 is an offer: 0, 2 and an object without the field all give no update.
    const struct
    {
        Json data;
        bool offered;
    } cases[] = {
        {{{"canUpdate", 1}, {"updateMsg", "新版本"}, {"appLink", "https://store.example/app"}}, true},
        {{{"canUpdate", 0}}, false},
        {{{"canUpdate", 2}}, false},
        {Json::object(), false},
    };
    for (const auto &c : cases) {
        Scope scope(QStringLiteral("android"));
        // Each case has its own scope and a single reply, so the request count below belongs to
        // this case alone.
        scope.api.api->replies = {Json{{"code", 200}, {"data", c.data}}};
        const AppUpdateState state = scope.state();
        EXPECT_EQ(state.update.has_value(), c.offered) << c.data.dump();
        if (c.offered) {
            EXPECT_EQ(state.update->updateMsg, QStringLiteral("新版本"));
        }
        ASSERT_EQ(scope.api.api->requests.size(), 1u);
        EXPECT_EQ(scope.api.last().path, QStringLiteral("app-version/judgeAppBrandUpdate"));
        // The dump is compared as text, so key order and number types count too, and an absent
        // brand must be omitted rather than sent as null.
        EXPECT_EQ(scope.api.last().jsonBody()->dump(),
                  R"({"appVersionName":"8.0.5","appVersionCode":"2026102902","phoneType":3})");
    }
}

TEST(AppUpdate, RepositoryKeepsAGivenBrand)
{
    // The repository is called directly, without a container, because the scope's parameters never
    // carry a brand.
    test::ScriptedClient api;
    api.api->replies = {Json{{"code", 200}, {"data", {{"canUpdate", 0}}}}};
    AppUpdateRepository repository(api.client);
    await(repository.check(params(QStringLiteral("huawei"))));
    EXPECT_EQ((*api.last().jsonBody())["brand"], "huawei");
}

TEST(AppUpdate, InstallsOnceAtATimeAndReportsFailure)
{
    for (const bool fail : {false, true}) {
        Scope scope(QStringLiteral("ios"));
        scope.api.api->replies = {Json{{"code", 200}, {"data", {{"canUpdate", 1}}}}};
        // The check has to finish first: updateNow installs the update held in the state, and
        // before this there is none.
        scope.state();
        scope.installer->fail = fail;

        // The task is kept, not awaited. QCoro tasks start at once, so the installer is already in
        // its wait when the next lines run.
        auto first = scope.controller().updateNow();
        EXPECT_TRUE(scope.state().installing);
        EXPECT_FALSE(await(scope.controller().updateNow())) << "a second install while one runs";
        EXPECT_EQ(await(std::move(first)), !fail);

        const AppUpdateState after = scope.state();
        EXPECT_FALSE(after.installing);
        EXPECT_TRUE(after.update.has_value());
        // A failed install keeps the offer and adds a message, so the user can try again; a
        // success leaves no message.
        EXPECT_EQ(after.errorMessage, fail ? std::optional<QString>(QStringLiteral("更新失败，请重试")) : std::nullopt);
        // Still one call, so the refused second updateNow never got as far as the installer.
        EXPECT_EQ(scope.installer->calls, 1);
    }
}

TEST(AppUpdate, TheRealInstallerRefusesThisPlatform)
{
    AppUpdateInstaller installer;
    try {
        // Awaiting rethrows the coroutine's exception here; the explicit failure after it catches
        // an installer that returns normally.
        await(installer.update(AppUpdateBean{.canUpdate = 1}, {}));
        ADD_FAILURE() << "installed";
    } catch (const UnsupportedPlatformError &error) {
        EXPECT_STREQ(error.what(), "不支持的平台");
    }
    EXPECT_THROW(await(installer.nativeInstall(QStringLiteral("/tmp/a.apk"))), std::runtime_error);
}

} // namespace
} // namespace movra::core

/*
 * Tests the server-side feature switches from the repository up to the readers that features use.
 * One config request serves the readers until the account changes, and a reader answers false when
 * that request fails or its data is malformed. A fake repository supplies the envelopes and counts
 * requests, while a fake clock shows which failures are retried. The last test runs the AI switch
 * through a real HTTP client against a local server.
 */
#include "core/network/api/all_config_controller.h"

#include "core/auth/auth_notifier.h"
#include "tests/support/switchable_auth.h"
#include "core/config/all_config_repository.h"
#include "core/device/app_package_info_service.h"
#include "core/network/api/api_all_config_repository.h"
#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "platform/async/clock.h"
#include "tests/core/network/api_test_server.h"
#include "tests/core/network/network_test_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace movra::core {
namespace {

using platform::Json;
using platform::Ref;

// Parses its envelope with the same DataResponse type that it returns, so tests can supply bad
// codes and wrong types as raw JSON.
class FakeAllConfigRepository final : public AllConfigRepository
{
public:
    // The envelope the server answers, or an error to throw.
    std::function<Json()> answer = [] { return Json{{"code", 200}, {"msg", "ok"}, {"data", Json::object()}}; };
    int calls = 0;

    QCoro::Task<DataResponse<AllConfigBean>> getAllConfigData() override
    {
        // Counted before the answer is made, so a request that throws is counted too.
        ++calls;
        // An exception thrown here travels through the task and reaches the caller when it awaits,
        // as a transport error would.
        Json map = answer();
        co_return DataResponse<AllConfigBean>::fromJson(map);
    }
};


// Two readers as features hold them: each reads through its own provider.
const platform::FutureProvider<bool> wordWritingReader{
    [](Ref &ref) -> QCoro::Task<bool> { co_return co_await readShowWordWriting(ref); }, {.autoDispose = true}};
// The readers dispose themselves when unused, so sharing one request must rest on the config
// provider beneath them.
const platform::FutureProvider<bool> keyboardReader{
    [](Ref &ref) -> QCoro::Task<bool> { co_return co_await readCanUseCustomizeKeyboard(ref); }, {.autoDispose = true}};

Json envelopeWith(Json data)
{
    return {{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

class AllConfigControllerTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeAllConfigRepository> repository = std::make_shared<FakeAllConfigRepository>();
    // Declared after repository because its overrides are built from that pointer.
    platform::Container container{{.overrides = {
                                       allConfigRepositoryProvider.overrideWithValue(repository),
                                       test::switchableAuth(),
                                   }}};

    bool read(const platform::AsyncProviderOf<bool> &reader) { return test::run(container.readFuture(reader)); }
    test::SwitchableAuth &auth() { return test::switchableAuthOf(container); }
};

TEST_F(AllConfigControllerTest, EveryReaderSharesOneRequestPerAccount)
{
    repository->answer = [] { return envelopeWith({{"showWordWriting", "1"}, {"showCustomizeKeyboard", "0"}}); };
    EXPECT_TRUE(read(wordWritingReader));
    EXPECT_FALSE(read(keyboardReader));
    EXPECT_TRUE(read(wordWritingReader));
    EXPECT_EQ(repository->calls, 1);

    // Fetched again after a login, an account switch and a logout; not
    // when the account stays the same.
    const struct
    {
        const char *name;
        std::optional<QString> account;
        int calls;
    } steps[] = {
        {"login", QStringLiteral("d-1"), 2},
        {"same account", QStringLiteral("d-1"), 2},
        {"switch", QStringLiteral("d-2"), 3},
        {"logout", std::nullopt, 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // The move from no account to d-1 counts as a change, and so does d-2 back to none.
        // Setting d-1 a second time does not, so the count stays at 2.
        auth().become(step.account);
        EXPECT_TRUE(read(wordWritingReader));
        EXPECT_FALSE(read(keyboardReader));
        EXPECT_EQ(repository->calls, step.calls);
    }
}

TEST_F(AllConfigControllerTest, ReadersAnswerOffOnAnyFailure)
{
    // Two rows carry a switch set to "1" that must still read as false: under code 500 the data is
    // ignored, and a showWordWriting of the wrong type spoils the whole config, including the
    // valid keyboard switch beside it.
    const struct
    {
        const char *name;
        std::function<Json()> answer;
    } cases[] = {
        {"transport", []() -> Json { throw std::runtime_error("no network"); }},
        {"envelope code", [] { return Json{{"code", 500}, {"msg", "busy"}, {"data", {{"showWordWriting", "1"}}}}; }},
        {"missing data", [] { return Json{{"code", 200}, {"msg", "ok"}}; }},
        {"wrong type", [] { return envelopeWith({{"showWordWriting", 1}, {"showCustomizeKeyboard", "1"}}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->answer = c.answer;
        // The controller keeps its result, so without this the later rows would see the first
        // failure again instead of their own.
        container.invalidate(allConfigControllerProvider);
        EXPECT_FALSE(read(wordWritingReader));
        EXPECT_FALSE(read(keyboardReader));
    }
}

TEST_F(AllConfigControllerTest, MalformedSwitchesAreNotFetchedAgainByTheRootRetry)
{
    platform::FakeClock clock;
    // In force before root is created and until after it is destroyed, so that its retry timers
    // use the fake clock.
    platform::ScopedClock scoped(clock);
    // A container of its own, because the fixture's sets no retry policy.
    platform::Container root({.overrides = {allConfigRepositoryProvider.overrideWithValue(repository),
                                            test::switchableAuth()},
                              .retry = platform::RetryPolicy::exponential(3)});
    repository->answer = [] { return envelopeWith({{"showWordWriting", 1}}); };
    // Held to the end of the test: it keeps the provider listened to and lets its state be read.
    auto subscription = root.listen(allConfigControllerProvider, [](const platform::AsyncValue<AllConfigBean> &) {});
    EXPECT_TRUE(test::runUntil([&] { return subscription.read().hasError(); }));
    // No retry waits on the clock, and none comes when time passes.
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(platform::Millis(10'000));
    test::processPending();
    EXPECT_EQ(repository->calls, 1);

    // A transport failure is retried.
    repository->answer = []() -> Json { throw std::runtime_error("no network"); };
    root.invalidate(allConfigControllerProvider);
    // The old error may still be visible right after the invalidation, so hasError() alone could
    // pass too early; the second call shows that the new attempt has run.
    EXPECT_TRUE(test::runUntil([&] { return repository->calls == 2 && subscription.read().hasError(); }));
    // The retry is scheduled after the error appears. Advancing the clock before its timer exists
    // would leave it waiting.
    EXPECT_TRUE(test::runUntil([&] { return clock.pendingTimers() > 0; }));
    clock.advance(platform::Millis(200));
    EXPECT_TRUE(test::runUntil([&] { return repository->calls == 3; }));
}

// The AI switch over the signed client: asked once for the scope.
class JudgeShowAiProviderTest : public ::testing::Test
{
protected:
    test::ApiTestServer server;
};

TEST_F(JudgeShowAiProviderTest, IsAskedOnceForTheScope)
{
    AppPackageInfoService::setLoader([]() -> QCoro::Task<AppPackageInfo> {
        co_return AppPackageInfo{"Movra", "movra", "8.0.5", "2026102902"};
    });
    // The loader is asynchronous, so it is run to its end before the request is made.
    test::run(AppPackageInfoService::initialize());
    server.reply("app-version/judgeShowAiFun", R"({"code":200,"msg":"ok","data":1})");
    ApiClientConfig config;
    config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
    config.credentials = std::make_shared<test::FakeCredentials>();
    config.deviceInfo = []() -> QCoro::Task<AppRequestDeviceInfo> {
        co_return AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("dev"), std::nullopt};
    };
    auto client = ApiHttpClients::makeApiClient(std::move(config));
    platform::Container container({.overrides = {apiHttpClientProvider.overrideWithValue(client)}});

    EXPECT_EQ(test::run(container.readFuture(judgeShowAiServiceProvider)), 1);
    EXPECT_EQ(test::run(container.readFuture(judgeShowAiServiceProvider)), 1);
    // Both reads gave 1, but the second was answered from the container without another request.
    EXPECT_EQ(server.hits(), 1);
    // The loader is static and would otherwise carry this version into later tests.
    AppPackageInfoService::setLoader({});
}

} // namespace
} // namespace movra::core

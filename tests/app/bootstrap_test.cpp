/*
 * Checks the application's start: the order of its steps, what a failing step does, the root
 * container's overrides and retry delays, and the audio telemetry hooks. The start tests pass in
 * services that only note each step's name and can throw at a chosen one. The telemetry tests
 * install the real hooks and watch the analytics channel through a local messenger. Analytics,
 * telemetry and audio log are process-wide, so the analytics recorder detaches them again when it
 * is destroyed.
 */
#include "app/app_bootstrap.h"
#include "app/bootstrap_services.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include "core/logger/umeng_service.h"
#include "platform/channels/local_messenger.h"
#include "platform/json/json_type_error.h"
#include "platform/state/provider.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::app {
namespace {

// Records the steps; fails the one named in `failAt`.
class RecordingServices : public BootstrapServices
{
public:
    std::vector<std::string> steps;
    std::string failAt;

    QCoro::Task<void> initializePackageInfo() override { co_await step("packageInfo"); }
    void installErrorReporters() override { stepNow("errorReporters"); }
    void startHandwritingProbe() override { stepNow("handwriting"); }
    void initializeVideoBackend() override { stepNow("video"); }
    void configureImageMemoryCache() override { stepNow("imageCache"); }
    void configureAudioHooks() override { stepNow("audioHooks"); }
    QCoro::Task<void> initializeStorage() override { co_await step("storage"); }
    QCoro::Task<void> declareBackHandling() override { co_await step("backHandling"); }
    QCoro::Task<void> applyOrientation() override { co_await step("orientation"); }
    void initializeDatabase() override { stepNow("database"); }
    void configureLoadingOverlay() override { stepNow("loadingOverlay"); }

private:
    // The name is noted before the throw, so a failing step is the last entry in the list.
    void stepNow(const std::string &name)
    {
        steps.push_back(name);
        if (name == failAt)
            throw std::runtime_error(name + " failed");
    }
    // Taken by value so that the coroutine's frame owns the string and does not depend on the
    // caller's temporary.
    QCoro::Task<void> step(std::string name)
    {
        stepNow(name);
        co_return;
    }
};

// The handwriting step is missing here on purpose: comparing the whole list for equality also
// proves that the probe was not started.
const std::vector<std::string> kAllSteps = {"packageInfo", "errorReporters", "video",       "imageCache",
                                            "audioHooks",  "storage",        "backHandling", "orientation",
                                            "database",    "loadingOverlay"};

// The analytics channel, initialised for the test's life: records the
// events sent, answering each with `answer`.
class RecordedAnalytics
{
public:
    explicit RecordedAnalytics(platform::MethodResponse answer = platform::MethodResponse::success())
    {
        // The handler captures this object, which therefore must stay where it is while the
        // service uses the messenger.
        messenger_.setHandler(
            core::UmengService::kChannel,
            [this, answer](const platform::MethodCall &call, platform::MethodReply reply) {
                // Other methods on the channel are answered too but not kept, so the list holds
                // nothing but event arguments.
                if (call.method == "onEvent")
                    events.push_back(call.arguments);
                reply.send(answer);
            },
            this);
        core::UmengService::instance().setInitialized(&messenger_);
    }
    ~RecordedAnalytics()
    {
        // The service lets go of the messenger before the member is destroyed. The two sinks below
        // are set by tests and hooks, not by the constructor, and are cleared here so that they do
        // not carry over into the next test.
        core::UmengService::instance().setInitialized(nullptr);
        vanto_audio::VoiceTelemetry::instance().setSink(nullptr);
        vanto_audio::AudioLog::setSink(nullptr);
    }

    std::vector<platform::Json> events;

private:
    platform::LocalMessenger messenger_;
};

TEST(AppBootstrapTest, RunsTheStepsInOrderWithoutTheHandwritingProbeOnTheDesktop)
{
    RecordingServices services;
    BootstrapResult result = test::await(AppBootstrap::bootstrap(services, nullptr));
    EXPECT_EQ(services.steps, kAllSteps);
    EXPECT_NE(result.container, nullptr);
}

TEST(AppBootstrapTest, MissingPackageInformationStillStarts)
{
    RecordingServices services;
    // This failure is tolerated: the list still equals the full one, and the only trace is an
    // empty title.
    services.failAt = "packageInfo";
    BootstrapResult result = test::await(AppBootstrap::bootstrap(services, nullptr));
    EXPECT_EQ(services.steps, kAllSteps);
    EXPECT_TRUE(result.title.isEmpty());
}

TEST(AppBootstrapTest, AFailingStepStopsTheStartIsReportedAndRaised)
{
    RecordedAnalytics analytics;
    auto &events = analytics.events;
    // Covers steps that fail inside a coroutine, storage and orientation, as well as a plain call,
    // database.
    for (const std::string failing : {"storage", "orientation", "database"}) {
        SCOPED_TRACE(failing);
        // The recorder is shared by the three rounds, so an event left from the previous round
        // would satisfy the wait below at once.
        events.clear();
        RecordingServices services;
        services.failAt = failing;
        EXPECT_THROW(test::await(AppBootstrap::bootstrap(services, nullptr)), std::runtime_error);
        // Together with the size check this shows that nothing ran after the failing step. For
        // storage the list ends at its sixth entry out of ten.
        EXPECT_EQ(services.steps.back(), failing);
        EXPECT_LT(services.steps.size(), kAllSteps.size());
        // The exception may reach the caller before the report reaches the channel, so the event
        // loop is run until an event is there.
        ASSERT_TRUE(test::runUntil([&] { return !events.empty(); }));
        const platform::Json &event = events.front();
        EXPECT_EQ(event["name"], "app_error");
        EXPECT_EQ(event["properties"]["feature"], "app");
        EXPECT_EQ(event["properties"]["stage"], "bootstrap");
        EXPECT_EQ(event["properties"]["error_message"], failing + " failed");
    }
}

TEST(AppBootstrapTest, RootScopeOverridesAndRetryPolicy)
{
    auto observer = std::make_shared<NavigatorObserver>();
    auto root = AppBootstrap::buildContainer(observer);
    EXPECT_EQ(root->read(apmNavigatorObserverProvider), observer);
    EXPECT_EQ(AppBootstrap::buildContainer(nullptr)->read(apmNavigatorObserverProvider), nullptr);
    // A container without overrides serves as the contrast: it has no observer, and its word tap
    // handler differs from the root's, which shows that the root replaces that one as well.
    platform::Container plain;
    EXPECT_EQ(plain.read(apmNavigatorObserverProvider), nullptr);
    EXPECT_FALSE(root->read(shared::wordTapHandlerProvider) == plain.read(shared::wordTapHandlerProvider));

    const auto failure = std::make_exception_ptr(std::runtime_error("network"));
    const platform::RetryPolicy &retry = root->retryPolicy();
    // The delay doubles from 200 ms, so attempt 2 waits 200 * 4 = 800 ms, and attempt 3 gets no
    // delay, which ends the retries.
    EXPECT_EQ(retry.delayFor(0, failure), platform::Millis(200));
    EXPECT_EQ(retry.delayFor(1, failure), platform::Millis(400));
    EXPECT_EQ(retry.delayFor(2, failure), platform::Millis(800));
    EXPECT_EQ(retry.delayFor(3, failure), std::nullopt);
    // The kind of error decides before the count does: a logic error or a JSON type error is
    // refused even at attempt 0, where the runtime error above gets 200 ms.
    EXPECT_EQ(retry.delayFor(0, std::make_exception_ptr(std::logic_error("bug"))), std::nullopt);
    EXPECT_EQ(retry.delayFor(0, std::make_exception_ptr(platform::JsonTypeError("expected an object"))), std::nullopt);
}

TEST(AppBootstrapTest, AudioTelemetryForwardsOnlyTheTwoRecordingEvents)
{
    RecordedAnalytics analytics;
    // The services object is a temporary that is gone after this statement, so the hooks have to
    // work without it.
    BootstrapServices().configureAudioHooks();

    vanto_audio::VoiceTelemetry &telemetry = vanto_audio::VoiceTelemetry::instance();
    const auto failure = std::make_exception_ptr(std::runtime_error("offline"));
    const auto request = vanto_audio::VoiceEvaluationRequest::sentence(QStringLiteral("/rec/a.wav"), QStringLiteral("Hi."));
    // Four reports are made, and only the first and the third may reach analytics; the two about
    // the evaluation gateway must stay behind.
    telemetry.recordRecordingRejected(platform::Json::object(), QStringLiteral("tooShort"), QStringLiteral("quality"));
    telemetry.recordEvaluationGatewayBranch(request, 2);
    telemetry.recordRecordingSourceFallback(1, platform::Millis(5), failure, vanto_audio::AndroidAudioSource::camcorder,
                                            vanto_audio::AndroidAudioSource::mic);
    telemetry.recordEvaluationGatewayFailed(request, platform::Millis(5), failure, QStringLiteral("params"));
    ASSERT_TRUE(test::runUntil([&] { return analytics.events.size() >= 2; }));
    // The wait ends at two events. Running what is still pending gives an unwanted third one the
    // chance to arrive and break the comparison below.
    test::processPending();
    std::vector<std::string> sent;
    for (const platform::Json &event : analytics.events) {
        sent.push_back(event.value("name", std::string()));
        EXPECT_TRUE(event["properties"].contains("event_time_ms"));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"voice_recording_rejected", "voice_recording_source_fallback"}));
}

TEST(AppBootstrapTest, AFailedTelemetryReportLogsTheEventName)
{
    // The channel answers each call with a failure, so the report is sent but does not succeed.
    RecordedAnalytics analytics(platform::MethodResponse::failure("down"));
    BootstrapServices().configureAudioHooks();
    QStringList warnings;
    vanto_audio::AudioLog::setSink([&](vanto_audio::AudioLogLevel level, const QString &message, std::exception_ptr, const QString &) {
        // Other levels are left out because the list is compared as a whole.
        if (level == vanto_audio::AudioLogLevel::warning)
            warnings << message;
    });

    vanto_audio::VoiceTelemetry::instance().recordRecordingRejected(platform::Json::object(), QStringLiteral("tooShort"),
                                                                     QStringLiteral("quality"));
    // The channel's answer comes back asynchronously, so the warning is waited for.
    EXPECT_TRUE(test::runUntil([&] { return !warnings.isEmpty(); }));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Voice telemetry failed: voice_recording_rejected")});
}

} // namespace
} // namespace movra::app

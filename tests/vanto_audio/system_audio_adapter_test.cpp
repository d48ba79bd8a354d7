/*
 * Checks how signals of the platform's audio session and of the app lifecycle turn into adapter
 * events, when preparing the system for audio fails, and how the runtime answers those events. A
 * scripted platform stands at the bottom: a test emits its signals by hand, holds a configuration
 * open or refuses activation. The first tests read the adapter's events as text; the later fixture
 * puts a runtime with fake players over the same adapter and follows a signal through to the play
 * result and session status. Initialization comes before the signals, and a fake clock makes the
 * timeout exact.
 */
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/system_audio_adapter.h"

#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_media_player.h"

#include "platform/async/async.h"
#include "platform/async/clock.h"
#include "platform/router/app_lifecycle.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using namespace std::chrono_literals;
using test::see;
using test::Seen;

// A system session whose configuration can be held open and whose
// activation can be refused; its signals are raised by the test.
class ScriptedPlatform final : public AudioSessionPlatformAdapter
{
public:
    // Empty, a configuration finishes at once. Filled, it waits until the test completes the slot;
    // each emplace() starts a new wait.
    std::optional<AudioSlot<void>> hold;
    bool grant = true;
    int activations = 0;

    QCoro::Task<void> configureForSpeech() override
    {
        // Set before the wait, so a test can see which configuration was asked for while it is
        // still open.
        configuration_ = Configuration::speech;
        if (hold)
            co_await hold->wait();
    }
    QCoro::Task<void> configureForRecording() override
    {
        configuration_ = Configuration::recording;
        if (hold)
            co_await hold->wait();
    }
    QCoro::Task<bool> activate() override
    {
        // Counts attempts, not successes: a refused activation raises it too.
        ++activations;
        co_return grant;
    }
};

std::string errorText(const std::exception_ptr &error)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. The error must be set,
    // since rethrowing a null pointer is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const platform::TimeoutError &) {
        // The timeout has its own handler ahead of the general one because handlers are tried in
        // order; its message text then does not matter.
        return "timeout";
    } catch (const std::exception &e) {
        return e.what();
    }
}

class SystemAudioAdapterTest : public ::testing::Test
{
protected:
    SystemAudioAdapterTest()
    {
        // Connected in the constructor, so that the event raised by initialize() is recorded as
        // well.
        QObject::connect(&adapter, &SystemAudioAdapter::systemEvent,
                         [this](SystemAudioEvent event) { events << QString::fromLatin1(toText(event)); });
    }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<ScriptedPlatform> platform = std::make_shared<ScriptedPlatform>();
    // Ahead of the adapter, which is given its address and is therefore destroyed first.
    platform::AppLifecycle lifecycle;
    // The flag turns on lifecycle observation; the test without a fixture passes false.
    SystemAudioAdapter adapter{platform, true, &lifecycle};
    QStringList events;
};

TEST_F(SystemAudioAdapterTest, SystemSignalsBecomeStopEventsExceptInterruptionsWhileConfiguring)
{
    Seen<bool> ready;
    see(test::finishes(adapter.initialize()), ready);
    see(test::finishes(adapter.initialize()), ready); // listeners once
    // Two calls to initialize() leave a single event.
    EXPECT_EQ(events, QStringList{"SystemAudioEvent.availability"});
    events.clear();

    emit platform->interruptionBegins(false); // an interruption ended
    EXPECT_TRUE(events.isEmpty());
    emit platform->interruptionBegins(true);
    emit platform->becomingNoisy();
    EXPECT_EQ(events, (QStringList{"SystemAudioEvent.interruption", "SystemAudioEvent.becomingNoisy"}));
    events.clear();

    // From here to complete() the configuration stays open, which is the window in which
    // interruptions are held back.
    platform->hold.emplace();
    Seen<bool> prepared;
    // The empty function means that no check for a newer request is supplied.
    see(test::finishes(adapter.prepareForUse(SystemAudioUse::recording, {})), prepared);
    EXPECT_EQ(adapter.configuringCount(), 1);
    EXPECT_EQ(platform->configuration(), AudioSessionPlatformAdapter::Configuration::recording);
    emit platform->interruptionBegins(true); // raised by configuring itself
    emit platform->becomingNoisy();          // never suppressed
    EXPECT_EQ(events, QStringList{"SystemAudioEvent.becomingNoisy"});
    platform->hold->complete();
    EXPECT_TRUE(prepared.value.value_or(false));
    EXPECT_EQ(adapter.configuringCount(), 0);
    // Activation follows the configuration, and one preparation activates once.
    EXPECT_EQ(platform->activations, 1);

    emit platform->mediaServicesChanged(false);
    EXPECT_EQ(events.last(), "SystemAudioEvent.mediaReset");
    EXPECT_FALSE(adapter.isUsable());
}

TEST_F(SystemAudioAdapterTest, LeavingTheForegroundInterruptsThenEveryChangeReportsAvailability)
{
    Seen<bool> ready;
    see(test::finishes(adapter.initialize()), ready);
    // Drops the event from initialization, so the lists below hold what the lifecycle raised.
    events.clear();
    lifecycle.setResumed(false);
    // The order counts: playback is interrupted before listeners are told that audio is
    // unavailable.
    EXPECT_EQ(events, (QStringList{"SystemAudioEvent.interruption", "SystemAudioEvent.availability"}));
    EXPECT_FALSE(adapter.isUsable());

    Seen<bool> refused;
    see(test::finishes(adapter.prepareForUse(SystemAudioUse::playback, {})), refused);
    // Preparing in the background is refused with the same message as a request that has been
    // superseded.
    EXPECT_EQ(errorText(refused.error), "Audio request is no longer active");

    events.clear();
    lifecycle.setResumed(true);
    // Coming back raises no interruption, as there is nothing to stop.
    EXPECT_EQ(events, QStringList{"SystemAudioEvent.availability"});
    EXPECT_TRUE(adapter.isUsable());
}

TEST(SystemAudioAdapterOff, WithoutLifecycleObservationTheAdapterStaysInTheForeground)
{
    platform::AppLifecycle lifecycle;
    // Built by hand, because the fixture's adapter does observe the lifecycle.
    SystemAudioAdapter adapter{std::make_shared<ScriptedPlatform>(), false, &lifecycle};
    QStringList events;
    QObject::connect(&adapter, &SystemAudioAdapter::systemEvent,
                     [&](SystemAudioEvent event) { events << QString::fromLatin1(toText(event)); });
    Seen<bool> ready;
    see(test::finishes(adapter.initialize()), ready);
    lifecycle.setResumed(false);
    EXPECT_TRUE(adapter.isForeground());
    // The one event comes from initialize(); the lifecycle change adds none.
    EXPECT_EQ(events, QStringList{"SystemAudioEvent.availability"});
}

TEST_F(SystemAudioAdapterTest, APreparationThatIsSupersededDeniedOrHangsFailsWithoutActivating)
{
    // Superseded while configuring.
    bool current = true;
    platform->hold.emplace();
    Seen<bool> superseded;
    see(test::finishes(adapter.prepareForUse(SystemAudioUse::playback, [&] { return current; })), superseded);
    // Changed while the configuration is open, so the request was still current when it began and
    // is found outdated once the wait ends.
    current = false;
    platform->hold->complete();
    EXPECT_EQ(errorText(superseded.error), "Audio request is no longer active");
    EXPECT_EQ(platform->activations, 0);

    // A configuration that hangs ends after 8 s; its late end activates nothing.
    platform->hold.emplace();
    Seen<bool> hung;
    see(test::finishes(adapter.prepareForUse(SystemAudioUse::playback, {})), hung);
    // The limit is met exactly: 7,999 ms leave the preparation open, and 1 ms more makes 8,000 ms
    // and ends it.
    clock.advance(7'999ms);
    EXPECT_FALSE(hung.done);
    clock.advance(1ms);
    EXPECT_EQ(errorText(hung.error), "timeout");
    // The count drops at the timeout, not at the late end of the configuration; otherwise a hung
    // one would go on holding back interruptions.
    EXPECT_EQ(adapter.configuringCount(), 0);
    platform->hold->complete();
    EXPECT_EQ(platform->activations, 0);

    // Refused by the system.
    platform->hold.reset();
    platform->grant = false;
    Seen<bool> denied;
    see(test::finishes(adapter.prepareForUse(SystemAudioUse::playback, {})), denied);
    EXPECT_EQ(errorText(denied.error), "System audio session activation was denied");
    // The first attempt of this test: the superseded and the hung preparation never got here, and
    // the refused one still counts.
    EXPECT_EQ(platform->activations, 1);
}

// The runtime's answers to the adapter's events.
class AudioRuntimeSystemEventsTest : public SystemAudioAdapterTest
{
protected:
    AudioRuntimeSystemEventsTest()
    {
        AudioRuntime::Options options;
        // The adapter is a member of the base fixture, so the shared pointer gets a deleter that
        // does nothing. The runtime belongs to the derived part and is destroyed before the
        // adapter.
        options.adapter = std::shared_ptr<SystemAudioAdapter>(&adapter, [](SystemAudioAdapter *) {});
        options.playerFactory = [this] {
            auto owned = std::make_unique<test::FakeMediaPlayer>(log);
            // Kept to count how many players were made. The service owns the player, so this
            // pointer must not be used once the player has been replaced.
            players.push_back(owned.get());
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(owned);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = AudioRuntime::create(std::move(options));
        see(test::finishes(runtime->initialize()), initialized);
    }

    AudioSession::Ptr playing()
    {
        // The address of the member serves as the owner; its value plays no part.
        auto session = runtime->session(&owner);
        // Each result has its own allocation, so a playback still running can write to it after
        // the vector has grown. The newest is results.back().
        see(session->playRequestAndWait({FileAudioSource{QStringLiteral("/tmp/a.mp3")}, AudioPurpose::word}),
            *results.emplace_back(std::make_unique<Seen<PlayResult>>()));
        EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
        return session;
    }

    std::shared_ptr<test::FakeMediaPlayer::Log> log = std::make_shared<test::FakeMediaPlayer::Log>();
    std::vector<test::FakeMediaPlayer *> players;
    std::vector<std::unique_ptr<Seen<PlayResult>>> results;
    Seen<bool> initialized;
    int owner = 0;
    // Declared last and so destroyed first, while the results and the player log that its sessions
    // may still reach exist.
    AudioRuntime::Ptr runtime;
};

TEST_F(AudioRuntimeSystemEventsTest, StopEventsEndThePlaybackAvailabilityAloneDoesNot)
{
    // Each signal meets a new playback, so the second pass also shows that the session can play
    // again after the first stop.
    for (auto raise : std::vector<std::function<void()>>{
             [this] { emit platform->interruptionBegins(true); },
             [this] { emit platform->becomingNoisy(); },
         }) {
        auto session = playing();
        // Raised directly on the adapter while it is usable: news of availability must not stop a
        // playback that may go on.
        emit adapter.systemEvent(SystemAudioEvent::availability);
        EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
        raise();
        EXPECT_EQ(results.back()->value, PlayResult::interrupted);
        EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped);
        // An ordinary stop keeps the player; a media reset, in the next test, does not.
        EXPECT_FALSE(runtime->needsPlayerReset());
    }
}

TEST_F(AudioRuntimeSystemEventsTest, MediaResetStopsAndRebuildsThePlayerOnceAudioIsBack)
{
    auto session = playing();
    emit platform->mediaServicesChanged(false);
    EXPECT_EQ(results.back()->value, PlayResult::interrupted);
    // The need for a new player is remembered until audio is back, since none can be put to use
    // before that.
    EXPECT_TRUE(runtime->needsPlayerReset());
    EXPECT_FALSE(session->canPlay());

    emit platform->mediaServicesChanged(true);
    EXPECT_TRUE(session->canPlay());
    playing();
    // The first player and its replacement. By the time the second playback runs, the reset is
    // done and its flag is down.
    EXPECT_EQ(players.size(), 2u);
    EXPECT_FALSE(runtime->needsPlayerReset());
}

TEST_F(AudioRuntimeSystemEventsTest, TheBackgroundSilencesSessionsUntilTheAppResumes)
{
    auto session = playing();
    lifecycle.setResumed(false);
    EXPECT_EQ(results.back()->value, PlayResult::interrupted);
    EXPECT_FALSE(session->canPlay());
    lifecycle.setResumed(true);
    EXPECT_TRUE(session->canPlay());
    playing();
    // Unlike a media reset, a trip to the background keeps the same player.
    EXPECT_EQ(players.size(), 1u);
}

} // namespace
} // namespace movra::vanto_audio

/*
 * Drives the app-wide audio runtime through foreground changes, covered pages, external playback
 * and playback intents, and checks which sound may go on and which on and off switches reach the
 * background service. The fixture builds the runtime from a test engine, a fake service and a
 * lifecycle, and awaits its initialization before a test body runs. Tests then flip the lifecycle
 * or a scope's active state and mostly read the answers at once, so those reactions must happen
 * inside the calls themselves. Owners are plain ints whose addresses serve as keys.
 */
#include "vanto_audio/src/scope/app_audio_runtime.h"

#include "vanto_audio/src/log/audio_log.h"

#include "tests/support/await_task.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/scope/scope_test_runtime.h"

#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using test::see;
using test::Seen;

// Something a page reports: a state that changes and whether it plays.
class IntentNotifier : public QObject
{
    Q_OBJECT

public:
    bool playing = false;
    // Counts how often the runtime queried this notifier's state; it lets a test prove that a
    // replaced intent is no longer consulted.
    int asked = 0;
    void change() { emit changed(); }

signals:
    void changed();
};

class AppAudioRuntimeTest : public ::testing::Test
{
protected:
    AppAudioRuntimeTest()
    {
        AppAudioRuntime::AppOptions options;
        options.engine = engine.options();
        options.lifecycle = &lifecycle;
        options.backgroundSwitch = service.backgroundSwitch();
        runtime = AppAudioRuntime::create(std::move(options));
        movra::test::await(runtime->initialize());
    }
    // One test installs a sink that writes to a local list. Clearing it here, before the members
    // are destroyed, keeps the runtime's teardown from logging into a list that is gone.
    ~AppAudioRuntimeTest() override { AudioLog::setSink({}); }

    // A page's place: its route's scope, and a background scope in it.
    struct Place
    {
        AudioPlaybackScope::Ptr route;
        AudioPlaybackScope::Ptr content;
    };
    // The content scope is a child of the route scope, so a test can cover the page by switching
    // the route and watch the effect on the content. Without registration the content counts as
    // ordinary foreground sound.
    Place place(bool background)
    {
        Place p{AudioPlaybackScope::create()};
        p.content = AudioPlaybackScope::create(p.route);
        if (background)
            runtime->registerBackgroundScope(p.content);
        return p;
    }

    // Members are destroyed in reverse order: the runtime reference goes before the lifecycle,
    // service and engine it was built from, and the scoped clock before its clock. Keep that order
    // when adding members.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    test::ScopeTestEngine engine;
    test::FakeBackgroundService service;
    platform::AppLifecycle lifecycle;
    AppAudioRuntime::Ptr runtime;
    int ownerA = 0;
    int ownerB = 0;
};

TEST_F(AppAudioRuntimeTest, OutOfTheForegroundOnlyBackgroundContentPlaysOnAndNoRecordingSurvives)
{
    struct Case
    {
        bool background;
        AudioSessionStatus afterwards;
        bool appActive;
    };
    // Registered content keeps playing and keeps the app active after leaving the foreground;
    // unregistered content ends as stopped, with the app inactive.
    for (const Case c : {Case{true, AudioSessionStatus::playing, true}, Case{false, AudioSessionStatus::stopped, false}}) {
        SCOPED_TRACE(c.background);
        // The first round ends out of the foreground, so each round has to return to it before it
        // can play.
        lifecycle.setResumed(true);
        const Place page = place(c.background);
        auto session = runtime->session(&ownerA, page.content);
        Seen<PlayResult> played;
        // The play is watched, not awaited: for background content it is still unfinished when the
        // app leaves the foreground, and awaiting it would hold up the test.
        see(session->playRequestAndWait(test::scopeTestSentence()), played);
        ASSERT_EQ(session->snapshot().status, AudioSessionStatus::playing);

        lifecycle.setResumed(false);
        EXPECT_FALSE(runtime->appResumed());
        EXPECT_EQ(session->snapshot().status, c.afterwards);
        // Stopping the session also completes the pending play, so the result is there just in the
        // case without background content.
        EXPECT_EQ(played.done, !c.background);
        EXPECT_EQ(runtime->isAppActive(), c.appActive);

        // A recording is cancelled wherever it runs.
        lifecycle.setResumed(true);
        // A second owner gets its own session in the same scope, so even a registered background
        // scope is shown not to protect a recording.
        auto recorder = runtime->session(&ownerB, page.content);
        ASSERT_EQ(movra::test::await(recorder->startRecording(QStringLiteral("word"), VoiceRecordingOutputFormat::wav)),
                  VoiceRecordingStartResult::started);
        int interrupted = 0;
        recorder->addRecordingInterruptedListener([&interrupted] { ++interrupted; });
        lifecycle.setResumed(false);
        // The cancellation may finish later than setResumed returns, so the test runs until the
        // runtime has let go of the recording session before it counts interruptions.
        ASSERT_TRUE(movra::test::runUntil([&] { return runtime->recordingSession() == nullptr; }));
        EXPECT_EQ(interrupted, 1);

        // Both rounds share one runtime and the same two owner keys, so the sessions of this page
        // must go before the next page asks under those keys.
        runtime->disposeSession(&ownerA);
        runtime->disposeSession(&ownerB);
        if (c.background)
            runtime->unregisterBackgroundScope(page.content);
    }
}

TEST_F(AppAudioRuntimeTest, ACoveredBackgroundPageIsNotEligible)
{
    const Place page = place(true);
    int music = 0;
    // The address of the local int is the key of this playback; the runtime is merely told that
    // something outside its sessions is playing in the scope.
    runtime->setExternalPlayback(&music, true, page.content);
    EXPECT_TRUE(runtime->canContinue(page.content));
    EXPECT_TRUE(runtime->isServiceEnabled());

    // The route is switched, not the content, so this also checks that a child scope loses its
    // eligibility through its parent.
    page.route->setActive(false); // another page covers it
    EXPECT_FALSE(runtime->canContinue(page.content));
    EXPECT_FALSE(runtime->hasEligiblePlayback());
    EXPECT_FALSE(runtime->isServiceEnabled());
    lifecycle.setResumed(false);
    EXPECT_FALSE(runtime->isAppActive());
    // Covering the page already sent the off, so leaving the foreground afterwards must not send a
    // second one.
    EXPECT_EQ(service.switches, (QStringList{"on", "off"}));

    // Uncovered while in the background: it may go on, but the mode is
    // switched on only back in the foreground.
    page.route->setActive(true);
    EXPECT_TRUE(runtime->isAppActive());
    EXPECT_FALSE(runtime->isServiceEnabled());
    lifecycle.setResumed(true);
    EXPECT_EQ(service.switches, (QStringList{"on", "off", "on"}));
    // The external playback is still reported as playing; losing the registration alone is enough
    // to end its eligibility.
    runtime->unregisterBackgroundScope(page.content);
    EXPECT_EQ(service.switches.last(), "off"); // nothing eligible any more
}

TEST_F(AppAudioRuntimeTest, SwitchesReachTheServiceOneAfterAnotherInOrder)
{
    // The service answers each switch only when the test says so.
    std::vector<AudioSlot<void>> answers;
    QStringList reached;
    AppAudioRuntime::AppOptions options;
    options.engine = engine.options();
    options.lifecycle = &lifecycle;
    // Each call notes the switch, then suspends until the test completes the matching slot, so
    // answers[n] belongs to the n-th switch that reached the service.
    options.backgroundSwitch = [&](bool enabled) -> QCoro::Task<void> {
        reached << QString::fromLatin1(enabled ? "on" : "off");
        answers.emplace_back();
        // A copy is awaited because a later emplace_back may move the vector's elements;
        // completing the stored slot has to release the copy too, so the two share their state.
        auto answer = answers.back();
        co_await answer.wait();
    };
    // This test needs its own runtime, since the fixture's is tied to a service that the test
    // cannot hold back.
    auto slow = AppAudioRuntime::create(std::move(options));
    movra::test::await(slow->initialize());

    auto content = AudioPlaybackScope::create();
    slow->registerBackgroundScope(content);
    int music = 0;
    // Three changes are requested in a row while the first answer is open. They are not merged:
    // on, off and on each reach the service once their predecessor is answered.
    slow->setExternalPlayback(&music, true, content);
    slow->setExternalPlayback(&music, false, content);
    slow->setExternalPlayback(&music, true, content);
    EXPECT_EQ(reached, QStringList{"on"}); // the others wait for it
    answers[0].complete();
    EXPECT_EQ(reached, (QStringList{"on", "off"}));
    answers[1].complete();
    EXPECT_EQ(reached, (QStringList{"on", "off", "on"}));
    answers[2].complete();
    // The queue is empty by now, so this off reaches the service at once and has already created
    // answers[3] for the next line.
    slow->setExternalPlayback(&music, false, content);
    answers[3].complete();
    EXPECT_EQ(reached, (QStringList{"on", "off", "on", "off"}));
}

TEST_F(AppAudioRuntimeTest, AFailedSwitchOnIsLoggedAndTriedAgainByTheNextSync)
{
    QStringList logged;
    AudioLog::setSink([&logged](AudioLogLevel level, const QString &message, std::exception_ptr, const QString &) {
        if (level == AudioLogLevel::error)
            logged << message;
    });
    service.failOn = true;
    const Place page = place(true);
    int music = 0;
    runtime->setExternalPlayback(&music, true, page.content);
    EXPECT_EQ(logged, QStringList{"后台音频服务失败"});
    EXPECT_FALSE(runtime->isServiceEnabled());

    service.failOn = false;
    // The reported state is the same as before, yet the call still syncs. Since the mode never
    // came on, the sync sends another on.
    runtime->setExternalPlayback(&music, true, page.content);
    EXPECT_TRUE(runtime->isServiceEnabled());
    // The fake notes the failed attempt as well, hence two entries.
    EXPECT_EQ(service.switches, (QStringList{"on", "on"}));
}

TEST_F(AppAudioRuntimeTest, ASecondIntentOfAnOwnerReplacesTheFirst)
{
    const Place page = place(true);
    IntentNotifier first;
    IntentNotifier second;
    int walkman = 0;
    auto askFirst = [&first] { ++first.asked; return first.playing; };
    auto askSecond = [&second] { ++second.asked; return second.playing; };
    runtime->registerPlaybackIntent(&walkman, page.content, &first, &IntentNotifier::changed, askFirst);
    // The owner's address is the key, so the same address with another notifier replaces the entry
    // and the count stays at one.
    runtime->registerPlaybackIntent(&walkman, page.content, &second, &IntentNotifier::changed, askSecond);
    EXPECT_EQ(runtime->intentCount(), 1);

    first.playing = true;
    first.change(); // no longer listened to
    EXPECT_FALSE(runtime->isServiceEnabled());
    // Registration may already have queried the first notifier, so the count is compared with this
    // snapshot and not with zero.
    const int askedBefore = first.asked;
    second.playing = true;
    second.change();
    EXPECT_TRUE(runtime->isServiceEnabled());
    EXPECT_EQ(first.asked, askedBefore);

    // The second notifier still says it is playing, so the off comes from the removal itself.
    runtime->unregisterPlaybackIntent(&walkman);
    EXPECT_EQ(runtime->intentCount(), 0);
    EXPECT_FALSE(runtime->isServiceEnabled());
    EXPECT_EQ(service.switches, (QStringList{"on", "off"}));
}

TEST_F(AppAudioRuntimeTest, TheMediaSessionIsTheFirstEligibleOneUntilItIsDisposed)
{
    const Place page = place(true);
    auto first = runtime->session(&ownerA, page.content);
    auto second = runtime->session(&ownerB, page.content);
    EXPECT_EQ(runtime->mediaSession(), nullptr);
    Seen<PlayResult> played;
    see(second->playRequestAndWait(test::scopeTestSentence()), played);
    EXPECT_EQ(runtime->mediaSession(), second.get());
    movra::test::await(second->stop());
    EXPECT_EQ(runtime->mediaSession(), second.get()); // kept while nothing else plays

    // The remaining session has never played, so it does not move up and the media session becomes
    // null.
    runtime->disposeSession(&ownerB);
    EXPECT_EQ(runtime->mediaSession(), nullptr);
    runtime->disposeSession(&ownerA);
    runtime->disposeSession(&ownerA); // unknown: harmless
}

TEST_F(AppAudioRuntimeTest, WithoutBackgroundScopesLeavingTheForegroundSilencesEverything)
{
    // No scope is given, so the session has no registered background scope that could let it play
    // on.
    auto session = runtime->session(&ownerA);
    Seen<PlayResult> played;
    see(session->playRequestAndWait(test::scopeTestSentence()), played);
    lifecycle.setResumed(false);
    EXPECT_FALSE(runtime->isAppActive());
    EXPECT_EQ(played.value, PlayResult::interrupted);
    lifecycle.setResumed(true);
    EXPECT_TRUE(runtime->isAppActive());
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped); // nothing resumes by itself
    runtime->disposeSession(&ownerA);
}

} // namespace
} // namespace movra::vanto_audio

#include "app_audio_runtime_test.moc"

/*
 * Drives a pronunciation session through recording, evaluation and playback, against a fake media
 * player and a gateway whose answers the tests release by hand. The fixture wires one runtime,
 * audio session and scope to the session under test, and gathers telemetry, error texts and player
 * calls in members the tests read back. A typical test starts an evaluation, which stays open
 * until its slot is filled, disturbs the session meanwhile, then checks what the caller, the state
 * and the telemetry show.
 */
#include "vanto_audio/src/voice/pronunciation_session.h"
#include "vanto_audio/src/voice/voice_evaluation_error.h"

#include "tests/support/await_task.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_media_player.h"

#include "platform/async/clock.h"
#include "platform/http/http_error.h"
#include "platform/json/json.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace movra::vanto_audio {
namespace {

using test::FakeMediaPlayer;
using test::see;
using test::Seen;
using Answer = std::optional<QString>;
using Playback = PronunciationPlayback;

// Answers each evaluation when the test fills its slot.
class ScriptedEvaluationGateway final : public EvaluationGateway<QString>
{
public:
    std::vector<VoiceEvaluationRequest> requests;
    // One slot per request, at the same index, so answers[i] ends the evaluation that sent
    // requests[i].
    std::vector<AudioSlot<Answer>> answers;

    QCoro::Task<Answer> evaluate(VoiceEvaluationRequest request) override
    {
        requests.push_back(request);
        AudioSlot<Answer> slot;
        // Stored before the wait, because the coroutine suspends there and the test needs the slot
        // to resume it. Completing the stored copy ends the wait on the local one.
        answers.push_back(slot);
        co_return co_await slot.wait();
    }
};

struct TelemetryEvent
{
    QString name;
    QString reason;
    QString stage;
};

class PronunciationSessionTest : public ::testing::Test
{
protected:
    PronunciationSessionTest()
    {
        // The sink belongs to a shared instance and captures this fixture, so the destructor has
        // to take it away again. A missing or non-string property is recorded as an empty QString.
        VoiceTelemetry::instance().setSink([this](const QString &event, const platform::Json &properties) {
            const auto text = [&](const char *key) {
                return properties.contains(key) && properties[key].is_string()
                           ? QString::fromStdString(properties[key].get<std::string>())
                           : QString();
            };
            events.push_back({event, text("reason"), text("stage")});
        });
        AudioRuntime::Options options;
        options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
        options.playerFactory = [this] {
            auto owned = std::make_unique<FakeMediaPlayer>(log);
            // The service takes ownership of the player; this borrowed pointer lets tests drive it
            // and is good only while the player lives.
            players.push_back(owned.get());
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(owned);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        options.allowLoopbackHttp = false;
        runtime = AudioRuntime::create(std::move(options));
        movra::test::await(runtime->initialize());
        audio = runtime->session(&owner, scope);
        PronunciationSessionBase::Options sessionOptions;
        sessionOptions.onEvaluationError = [this](std::exception_ptr error) { errors.push_back(describeError(error)); };
        voice = std::make_unique<PronunciationSession<QString>>(audio, gateway, std::move(sessionOptions));
    }

    ~PronunciationSessionTest() override
    {
        // The session goes first, so that an event reported on its way out still finds the sink.
        // The sink is then cleared before `events` is destroyed and the captured pointer dangles.
        voice.reset();
        VoiceTelemetry::instance().setSink({});
    }

    static VoiceEvaluationRequest request() { return VoiceEvaluationRequest::sentence("/tmp/try.mp3", "good morning"); }
    static AudioRequest sound(const char *path) { return {FileAudioSource{QString::fromLatin1(path)}, AudioPurpose::sentence}; }

    // Returns while the evaluation still waits at the gateway. `out.done` turns true when the call
    // ends, with an answer or dropped, so `out` must stay alive until then.
    void evaluate(Seen<Answer> &out) { see(voice->evaluateRecording(request()), out); }
    QStringList eventNames() const
    {
        QStringList names;
        for (const auto &event : events)
            names << event.name;
        return names;
    }
    const TelemetryEvent &lastEvent() const { return events.back(); }
    // Counts the log entries that contain "load". The players share one log, so zero shows that a
    // refused play reached none of them.
    int loads() const { return int(log->calls.filter("load").size()); }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::vector<TelemetryEvent> events;
    QStringList errors;
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    // ReferenceStopsAtItsEndPosition uses front() before any play, so the set-up above must
    // already have made a player.
    std::vector<FakeMediaPlayer *> players;
    AudioRuntime::Ptr runtime;
    AudioPlaybackScope::Ptr scope = AudioPlaybackScope::create();
    int owner = 0;
    int otherOwner = 0;
    AudioSession::Ptr audio;
    std::shared_ptr<ScriptedEvaluationGateway> gateway = std::make_shared<ScriptedEvaluationGateway>();
    std::unique_ptr<PronunciationSession<QString>> voice;
    // Kept in the fixture because a play can still be running after the lambda that started it has
    // returned.
    Seen<PlayResult> otherPlay;
    Seen<bool> started;
};

TEST_F(PronunciationSessionTest, DeliversTheAnswerOfTheCurrentAttempt)
{
    voice->recordingStarted();
    voice->recordingStopped(true, true);
    // The flag is on before evaluateRecording() sends anything, so the state shows no gap between
    // the end of the recording and the request.
    EXPECT_TRUE(voice->state().evaluating);
    Seen<Answer> answer;
    evaluate(answer);
    ASSERT_EQ(gateway->requests.size(), 1u);
    EXPECT_EQ(voice->state().recordedPath, QStringLiteral("/tmp/try.mp3"));
    EXPECT_TRUE(voice->state().evaluating);

    gateway->answers[0].complete(QStringLiteral("86"));
    ASSERT_TRUE(answer.done);
    // The outer optional tells that the call returned, the inner one whether it brought an answer.
    // Answer() in the other tests thus means a finished call without a result.
    EXPECT_EQ(*answer.value, Answer(QStringLiteral("86")));
    EXPECT_FALSE(voice->state().evaluating);
    EXPECT_TRUE(voice->state().validRecording);
    EXPECT_EQ(eventNames(), (QStringList{"voice_evaluation_started", "voice_evaluation_succeeded"}));
}

// What ends a pending evaluation at once, as cancelled.
TEST_F(PronunciationSessionTest, NewRecordingsStopsAndDisposalEndAPendingEvaluation)
{
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"new recording", [this] { voice->recordingStarted(); }},
        {"reset", [this] { voice->reset(); }},
        {"dispose", [this] { voice->dispose(); }},
        {"session stopped", [this] { movra::test::await(audio->stop()); }},
        {"scope cancels its tasks", [this] { scope->cancelTasks(); }},
        {"another session plays",
         [this] { see(runtime->session(&otherOwner)->playRequestAndWait(sound("/tmp/other.mp3")), otherPlay); }},
    };
    for (const auto &[name, end] : cases) {
        SCOPED_TRACE(name);
        events.clear();
        // Each case gets a new session, as a disposed one takes no more work. The audio session
        // and the scope are shared, so they must accept an evaluation again after being stopped or
        // cancelled.
        voice = std::make_unique<PronunciationSession<QString>>(audio, gateway);
        Seen<Answer> answer;
        evaluate(answer);
        ASSERT_TRUE(voice->state().evaluating);

        end();
        // The slot is still open here, so end() itself finished the call, not the gateway.
        ASSERT_TRUE(answer.done);
        EXPECT_EQ(*answer.value, Answer());
        // A disposed session keeps its last state.
        EXPECT_EQ(voice->state().evaluating, voice->isDisposed());
        EXPECT_EQ(lastEvent().name, QStringLiteral("voice_evaluation_discarded"));
        EXPECT_EQ(lastEvent().reason, QStringLiteral("cancelled"));
        // Filling the slot late must not report a success for a call that already ended as
        // discarded.
        gateway->answers.back().complete(QStringLiteral("late"));
        EXPECT_EQ(lastEvent().name, QStringLiteral("voice_evaluation_discarded"));
    }
}

// Plays made through the session itself do not cancel its evaluation, unlike another session's
// play in the test above. Each one starts while the sound before it is still playing, since the
// fake is never told to finish.
TEST_F(PronunciationSessionTest, PlaysDuringAPendingEvaluationKeepIt)
{
    Seen<Answer> answer;
    evaluate(answer);
    const std::vector<std::pair<const char *, std::function<void()>>> plays = {
        {"reference", [this] { see(test::finishes(voice->playReference(sound("/tmp/ref.mp3"))), started); }},
        {"word", [this] { see(test::finishes(voice->playAs(sound("/tmp/word.mp3"))), started); }},
        {"own recording", [this] { see(test::finishes(voice->playRecording("/tmp/try.mp3")), started); }},
    };
    for (const auto &[name, play] : plays) {
        SCOPED_TRACE(name);
        play();
        EXPECT_EQ(audio->snapshot().status, AudioSessionStatus::playing);
        EXPECT_TRUE(voice->state().evaluating);
        EXPECT_FALSE(answer.done);
    }
    gateway->answers[0].complete(QStringLiteral("91"));
    ASSERT_TRUE(answer.done);
    EXPECT_EQ(*answer.value, Answer(QStringLiteral("91")));
    EXPECT_EQ(lastEvent().name, QStringLiteral("voice_evaluation_succeeded"));
    // The session still plays the last sound.
    EXPECT_EQ(voice->state().playback, Playback::recording);
}

// Unlike recordingStarted(), a failed recording leaves the call waiting. The result is thrown away
// only when it arrives, hence the reason stale_result and not cancelled.
TEST_F(PronunciationSessionTest, AnAnswerAfterAFailedRecordingIsStale)
{
    voice->recordingStarted();
    voice->recordingStopped(true, true);
    Seen<Answer> answer;
    evaluate(answer);
    voice->recordingFailed();
    const PronunciationSessionState failed = voice->state();
    EXPECT_FALSE(answer.done);

    gateway->answers[0].complete(QStringLiteral("86"));
    ASSERT_TRUE(answer.done);
    EXPECT_EQ(*answer.value, Answer());
    EXPECT_EQ(lastEvent().name, QStringLiteral("voice_evaluation_discarded"));
    EXPECT_EQ(lastEvent().reason, QStringLiteral("stale_result"));
    EXPECT_EQ(voice->state(), failed);
    EXPECT_FALSE(failed.validRecording);
}

// The second evaluation ends the first before reporting its own start, which gives the order
// started, discarded, started, succeeded.
TEST_F(PronunciationSessionTest, OnlyTheSecondOfTwoEvaluationsDelivers)
{
    Seen<Answer> first;
    Seen<Answer> second;
    evaluate(first);
    evaluate(second);
    ASSERT_TRUE(first.done);
    EXPECT_EQ(*first.value, Answer());
    EXPECT_TRUE(voice->state().evaluating);
    // The older slot is filled first, to show that its answer is neither delivered as the second's
    // nor reported as another event.
    gateway->answers[0].complete(QStringLiteral("first"));
    gateway->answers[1].complete(QStringLiteral("second"));
    EXPECT_EQ(*second.value, Answer(QStringLiteral("second")));
    EXPECT_EQ(eventNames(), (QStringList{"voice_evaluation_started", "voice_evaluation_discarded",
                                         "voice_evaluation_started", "voice_evaluation_succeeded"}));
}

// The call ends with an empty answer before the gateway is asked and before a started event is
// sent, so telemetry gets no start without an end.
TEST_F(PronunciationSessionTest, AnInactiveScopeSendsNothing)
{
    scope->setActive(false);
    Seen<Answer> answer;
    evaluate(answer);
    ASSERT_TRUE(answer.done);
    EXPECT_EQ(*answer.value, Answer());
    EXPECT_TRUE(gateway->requests.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(voice->state().evaluating);
}

// Both failures end the call normally with an empty answer, while the cause goes to
// onEvaluationError and telemetry. One session serves both cases, so a failure must not block the
// next evaluation.
TEST_F(PronunciationSessionTest, FailedAndEmptyEvaluationsReachTheOwner)
{
    struct Case
    {
        const char *name;
        std::function<void(AudioSlot<Answer> &)> answer;
        QString stage;
        QString reason;
        QString error;
    };
    const std::vector<Case> cases = {
        {"thrown", [](AudioSlot<Answer> &slot) { slot.fail(std::make_exception_ptr(std::runtime_error("offline"))); },
         "evaluation", "service_error", "offline"},
        {"empty", [](AudioSlot<Answer> &slot) { slot.complete(std::nullopt); }, "parse", "empty_result",
         "Voice evaluation returned empty result"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the comparison below proves exactly one error per case. `events` can
        // keep growing, as only its last entry is read.
        errors.clear();
        Seen<Answer> answer;
        evaluate(answer);
        c.answer(gateway->answers.back());
        ASSERT_TRUE(answer.done);
        EXPECT_EQ(*answer.value, Answer());
        EXPECT_FALSE(answer.error);
        EXPECT_FALSE(voice->state().evaluating);
        EXPECT_EQ(lastEvent().name, QStringLiteral("voice_evaluation_failed"));
        EXPECT_EQ(lastEvent().stage, c.stage);
        EXPECT_EQ(lastEvent().reason, c.reason);
        EXPECT_EQ(errors, QStringList{c.error});
    }
}

TEST_F(PronunciationSessionTest, FeedbackPlaysOnlyForTheCurrentEvaluation)
{
    Seen<Answer> answer;
    evaluate(answer);
    gateway->answers[0].complete(QStringLiteral("86"));
    ASSERT_TRUE(answer.value);

    EXPECT_TRUE(movra::test::await(voice->playFeedbackForCurrentEvaluation(sound("/tmp/good.mp3"))));
    EXPECT_EQ(voice->state().playback, Playback::feedback);
    EXPECT_EQ(loads(), 1);

    voice->recordingStarted();
    EXPECT_EQ(voice->state().playback, Playback::none);
    // The recording is ended first because plays during a recording are refused anyway. The
    // refusal below then comes from the new attempt having no evaluation yet.
    voice->recordingStopped(true);
    EXPECT_FALSE(movra::test::await(voice->playFeedbackForCurrentEvaluation(sound("/tmp/good.mp3"))));
    EXPECT_EQ(loads(), 1);
}

// The end position counts as reached at exactly 1500 ms, halfway through the 3000 ms sound: 1499
// plays on, 1500 stops the audio session and clears the playback state.
TEST_F(PronunciationSessionTest, ReferenceStopsAtItsEndPosition)
{
    players.front()->lengthOnLoad = platform::Millis(3000);
    movra::test::await(voice->playReference(sound("/tmp/sentence.mp3"), platform::Millis(1500)));
    EXPECT_EQ(voice->state().playback, Playback::standard);
    players.front()->emitPosition(1499);
    EXPECT_EQ(voice->state().playback, Playback::standard);
    EXPECT_EQ(audio->snapshot().status, AudioSessionStatus::playing);
    players.front()->emitPosition(1500);
    EXPECT_EQ(voice->state().playback, Playback::none);
    EXPECT_EQ(audio->snapshot().status, AudioSessionStatus::stopped);
}

// An error must clear the playback state just as a normal end does, or it would go on showing a
// word that no longer sounds.
TEST_F(PronunciationSessionTest, PlaybackEndsWithItsSound)
{
    const std::vector<std::pair<const char *, std::function<void(FakeMediaPlayer &)>>> ends = {
        {"completed", [](FakeMediaPlayer &player) { player.finish(); }},
        {"failed", [](FakeMediaPlayer &player) { player.emitError(QStringLiteral("decoder")); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        movra::test::await(voice->playAs(sound("/tmp/word.mp3")));
        ASSERT_EQ(voice->state().playback, Playback::word);
        end(*players.back());
        EXPECT_EQ(voice->state().playback, Playback::none);
    }
}

// A null path and a play during a recording both finish without an error and without loading a
// sound.
TEST_F(PronunciationSessionTest, SomePlaysPlayNothing)
{
    movra::test::await(voice->playRecording(QString()));
    EXPECT_EQ(loads(), 0);
    voice->recordingStarted();
    movra::test::await(voice->playAs(sound("/tmp/word.mp3")));
    movra::test::await(voice->playReference(sound("/tmp/ref.mp3")));
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(voice->state().playback, Playback::none);
}

TEST_F(PronunciationSessionTest, NothingChangesAfterDisposal)
{
    int changes = 0;
    // Connected before the first dispose(), so it also shows that disposal itself emits no change.
    QObject::connect(voice.get(), &PronunciationSessionBase::stateChanged, [&] { ++changes; });
    voice->dispose();
    voice->dispose();
    voice->recordingStarted();
    voice->recordingStopped(true, true);
    voice->recordingFailed();
    voice->reset();
    movra::test::await(voice->playAs(sound("/tmp/word.mp3")));
    // A request that got through to the gateway would leave this await on a slot that nobody
    // fills.
    EXPECT_EQ(movra::test::await(voice->evaluateRecording(request())), Answer());
    EXPECT_FALSE(movra::test::await(voice->playFeedbackForCurrentEvaluation(sound("/tmp/good.mp3"))));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(voice->state(), PronunciationSessionState{});
    EXPECT_TRUE(gateway->requests.empty());
    EXPECT_EQ(loads(), 0);
}

// An HttpError is described by its kind, the name of Qt's network error and the message. The
// standard exception gives its what() text and then its type name without the namespace.
TEST(VoiceEvaluationErrorText, NamesTheClientsErrorOrTheType)
{
    platform::HttpRequest request;
    const auto http = std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::connectionError, request,
                                                                  QStringLiteral("refused"), std::nullopt,
                                                                  QNetworkReply::ConnectionRefusedError));
    EXPECT_EQ(describeVoiceEvaluationError(http),
              QStringLiteral("type=connectionError error=ConnectionRefusedError (NetworkError) message=refused"));
    EXPECT_EQ(describeVoiceEvaluationError(std::make_exception_ptr(std::out_of_range("no score"))),
              QStringLiteral("no score (out_of_range)"));
}

} // namespace
} // namespace movra::vanto_audio

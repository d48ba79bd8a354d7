// The read-after session on the fake player and the fake clock: the
// feedback clip by score, refused submits, stale evaluations (a new
// recording, a reset while the clip starts), playback and dispose; and the
// evaluation's words as a sentence's words.

#include "features/sentence/voice/read_after_voice_session.h"
#include "features/sentence/voice/sentence_evaluation_words.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include "vanto_audio/src/audio/audio_slot.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::sentence {
namespace {

using shared::VoiceEvaluationBean;
using vanto_audio::PronunciationPlayback;

const QString kTake = QStringLiteral("/tmp/take.wav");
const QString kText = QStringLiteral("Good morning.");
const QString kStandardUrl = QStringLiteral("https://cdn.example/morning.mp3");

// Only the score is filled in, since it alone picks the feedback clip; nullopt stands for an
// evaluation that came back without a score.
VoiceEvaluationBean readAfterBean(std::optional<QString> score)
{
    VoiceEvaluationBean bean;
    bean.score = std::move(score);
    return bean;
}

// Each test builds its session with make() and may do so several times on the same fake player.
// The members below belong to the fixture, not to the session: make() clears none of them, so
// errors and changes keep counting across sessions within one test.
class ReadAfterVoiceSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    // voice is declared before asked, pending and the counters, so default destruction would
    // remove those first, while the session's callbacks still point at them. Resetting it here
    // ends the session while they are all alive.
    ~ReadAfterVoiceSessionTest() override { voice.reset(); }

    void make(ReadAfterVoiceSession::Evaluate evaluate)
    {
        // The right side is built first, so when a test calls make() again the old session is
        // destroyed only after the new one exists.
        voice = std::make_unique<ReadAfterVoiceSession>(session, std::move(evaluate),
                                                        [this](std::exception_ptr) { ++errors; });
        // The connection ends with its sender, so replacing the session also drops the old counter
        // hook.
        QObject::connect(voice.get(), &ReadAfterVoiceSession::stateChanged, [this] { ++changes; });
    }
    // The bean is captured by value, but a coroutine lambda keeps its captures in the closure, not
    // in the coroutine's frame. The session owns the closure through Evaluate, so it has to
    // outlive the evaluation.
    ReadAfterVoiceSession::Evaluate answering(std::optional<VoiceEvaluationBean> bean)
    {
        return [this, bean](QString path, QString text) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            asked.push_back({path, text});
            co_return bean;
        };
    }
    // Each evaluation waits for the test to answer it.
    ReadAfterVoiceSession::Evaluate held()
    {
        return [this](QString path, QString text) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
            asked.push_back({path, text});
            // The slot is copied into the coroutine's frame, so the suspended wait does not reach
            // back through this to the member.
            auto slot = pending;
            co_return co_await slot.wait();
        };
    }
    // Leaves the session as a valid stop does: evaluating and validRecording are both true before
    // submit() is even called. submit() after an invalid stop is refused, so tests that want an
    // evaluation start here.
    void recorded()
    {
        voice->startRecording();
        voice->stopRecording(true);
    }

    std::unique_ptr<ReadAfterVoiceSession> voice;
    std::vector<std::pair<QString, QString>> asked;
    // Answers the evaluations made by held(): complete() lets the waiting one return its bean.
    vanto_audio::AudioSlot<std::optional<VoiceEvaluationBean>> pending;
    int errors = 0;
    int changes = 0;
};

// The cases sit on both sides of each band edge: 81 plays the great clip and 80 the good one, 61
// still the good one and 60 the try-again one. A score that is no number or is absent falls into
// the lowest band and does not count as an error.
TEST_F(ReadAfterVoiceSessionTest, AScoreAnswersWithItsBandsClipAndTheResult)
{
    const struct
    {
        const char *name;
        std::optional<QString> score;
        const char *clip;
    } cases[] = {
        {"81", QStringLiteral("81"), kGreatFeedbackClip},
        {"80", QStringLiteral("80"), kGoodFeedbackClip},
        {"61", QStringLiteral("61"), kGoodFeedbackClip},
        {"60", QStringLiteral("60"), kTryAgainFeedbackClip},
        {"not a number", QStringLiteral("x"), kTryAgainFeedbackClip},
        {"absent", std::nullopt, kTryAgainFeedbackClip},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // asked outlives the session, so without this the size check below would count the earlier
        // cases too.
        asked.clear();
        make(answering(readAfterBean(c.score)));
        recorded();
        // The evaluating state starts at the valid stop, not at submit(), so there is no gap
        // between the two.
        EXPECT_TRUE(voice->state().evaluating);
        EXPECT_TRUE(voice->state().validRecording);

        const auto result = movra::test::await(voice->submit(kTake, kText));
        ASSERT_TRUE(result);
        // The bean is handed on with its score as it came, so even "x" or an absent score reaches
        // the caller unchanged.
        EXPECT_EQ(result->score, c.score);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], std::make_pair(kTake, kText));
        EXPECT_FALSE(voice->state().evaluating);
        // submit() completes while the clip is still the current playback. The state falls back to
        // none only once the clip has played through.
        EXPECT_EQ(voice->state().playback, PronunciationPlayback::feedback);
        ASSERT_TRUE(playsThrough(QString::fromLatin1(c.clip)));
        EXPECT_EQ(voice->state().playback, PronunciationPlayback::none);
        EXPECT_EQ(errors, 0);
        voice->dispose();
    }
}

// A refusal must also undo what the stop has set. After a valid stop, evaluating and
// validRecording are true, so a submit with an empty path or text has to clear both, or the
// session would stay evaluating with nothing under way.
TEST_F(ReadAfterVoiceSessionTest, ARefusedSubmitAsksNothingAndEndsTheRecording)
{
    const struct
    {
        const char *name;
        QString path;
        QString text;
        bool validStop;
    } cases[] = {
        {"empty path", QString(), kText, true},
        {"empty text", kTake, QString(), true},
        {"after an invalid stop", kTake, kText, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        // A score of 90 would earn the great clip, so a submit that was wrongly let through would
        // show up in nothingMorePlays() as well as in asked.
        make(answering(readAfterBean(QStringLiteral("90"))));
        voice->startRecording();
        voice->stopRecording(c.validStop);
        EXPECT_FALSE(movra::test::await(voice->submit(c.path, c.text)));
        EXPECT_TRUE(asked.empty());
        EXPECT_FALSE(voice->state().recording);
        EXPECT_FALSE(voice->state().validRecording);
        EXPECT_FALSE(voice->state().evaluating);
        EXPECT_TRUE(nothingMorePlays());
        voice->dispose();
    }
}

// Covers the stale answer: the evaluation is still waiting when a new recording begins, and its
// late result must neither reach the caller nor play over the recording.
TEST_F(ReadAfterVoiceSessionTest, ANewRecordingDuringAnEvaluationDropsItsResultAndClip)
{
    make(held());
    recorded();
    auto first = voice->submit(kTake, kText);
    // The outer optional tells whether submit() has finished, the inner one is what it returned.
    // That keeps "not done yet" apart from "done without a result".
    auto state = std::make_shared<std::optional<std::optional<VoiceEvaluationBean>>>();
    // The task and the output come in as parameters, not as captures, because the closure dies at
    // the end of this statement while the coroutine goes on. Parameters are moved into the
    // coroutine's frame and live as long as it does.
    auto waiting = [](QCoro::Task<std::optional<VoiceEvaluationBean>> task,
                      std::shared_ptr<std::optional<std::optional<VoiceEvaluationBean>>> out) -> QCoro::Task<void> {
        out->emplace(co_await std::move(task));
    }(std::move(first), state);
    // The evaluation has to be in flight before the new recording starts, or the test would not
    // reach the stale case.
    ASSERT_TRUE(movra::test::runUntil([&] { return asked.size() == 1; }));
    EXPECT_TRUE(voice->state().evaluating);

    voice->startRecording();
    EXPECT_TRUE(voice->state().recording);
    // The new recording takes over at once and does not wait for the old evaluation to answer.
    EXPECT_FALSE(voice->state().evaluating);
    // 95 would play the great clip if the answer still counted, so silence below shows that it was
    // dropped.
    pending.complete(readAfterBean(QStringLiteral("95")));
    ASSERT_TRUE(movra::test::runUntil([&] { return state->has_value(); }));
    EXPECT_FALSE(**state);
    EXPECT_TRUE(nothingMorePlays());
    // The late answer must not end the recording that replaced it.
    EXPECT_TRUE(voice->state().recording);
    EXPECT_EQ(errors, 0);
}

// Here the evaluation has already succeeded and only the clip's load is outstanding. A reset in
// that gap must still turn the result into nothing, so submit() has to check again after the load
// and not only after the evaluation.
TEST_F(ReadAfterVoiceSessionTest, AResetWhileTheFeedbackStartsYieldsNothing)
{
    make(answering(readAfterBean(QStringLiteral("90"))));
    // A first clip makes the player; its next load waits.
    movra::test::await(voice->playStandard(kStandardUrl));
    ASSERT_TRUE(playsThrough(kStandardUrl));
    player()->holdLoads = true;
    recorded();
    auto state = std::make_shared<std::optional<std::optional<VoiceEvaluationBean>>>();
    auto waiting = [](QCoro::Task<std::optional<VoiceEvaluationBean>> task,
                      std::shared_ptr<std::optional<std::optional<VoiceEvaluationBean>>> out) -> QCoro::Task<void> {
        out->emplace(co_await std::move(task));
    }(voice->submit(kTake, kText), state);
    // The great clip's load has been asked for and is held, which fixes the moment of the reset
    // between the evaluation and the start of playback.
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().contains(QString::fromLatin1(kGreatFeedbackClip)); }));
    // The reset comes before the release. In the other order the clip could start and submit()
    // could finish with its result.
    voice->reset();
    player()->releaseLoad();
    ASSERT_TRUE(movra::test::runUntil([&] { return state->has_value(); }));
    EXPECT_FALSE(**state);
    // Compared with a default state, so a flag or playback set by the late load would be caught
    // too.
    EXPECT_EQ(voice->state(), ReadAfterVoiceState{});
}

TEST_F(ReadAfterVoiceSessionTest, AFailedOrEmptyEvaluationReachesTheHandlerOnce)
{
    make([](QString, QString) -> QCoro::Task<std::optional<VoiceEvaluationBean>> {
        throw std::runtime_error("offline");
        // Never reached, but the co_return makes this lambda a coroutine. The exception is
        // therefore stored in the task and appears when it is awaited, not while the evaluation is
        // being called.
        co_return std::nullopt;
    });
    recorded();
    EXPECT_FALSE(movra::test::await(voice->submit(kTake, kText)));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(voice->state().evaluating);

    // An evaluation that returns no bean is reported to the handler just like one that throws.
    make(answering(std::nullopt));
    recorded();
    EXPECT_FALSE(movra::test::await(voice->submit(kTake, kText)));
    // The counter runs on from the first session, so 2 means exactly one report for each failure.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(ReadAfterVoiceSessionTest, PlaybackSkipsEmptySourcesAndNothingPlaysWhileRecording)
{
    make(answering(std::nullopt));
    movra::test::await(voice->playStandard(QString()));
    movra::test::await(voice->playRecording(QString()));
    EXPECT_TRUE(nothingMorePlays());
    // An empty source is turned away before the state is touched, so listeners get no signal at
    // all.
    EXPECT_EQ(changes, 0);

    // Plays the stretch from 200 ms to 900 ms of the standard recording.
    movra::test::await(voice->playStandard(kStandardUrl, platform::Millis(200), platform::Millis(900)));
    ASSERT_TRUE(startsNext(kStandardUrl));
    EXPECT_EQ(voice->state().playback, PronunciationPlayback::standard);
    // The standard recording ends at its end position.
    player()->emitPosition(950);
    ASSERT_TRUE(movra::test::runUntil([&] { return voice->state().playback == PronunciationPlayback::none; }));

    voice->startRecording();
    movra::test::await(voice->playRecording(kTake));
    EXPECT_TRUE(nothingMorePlays());
    // Even an invalid stop ends the recording, and that is enough for playback to be allowed
    // again.
    voice->stopRecording(false);
    movra::test::await(voice->playRecording(kTake));
    ASSERT_TRUE(startsNext(kTake));
    EXPECT_EQ(voice->state().playback, PronunciationPlayback::recording);
}

// After dispose() each call must return quietly: no state change, no signal, no evaluation and no
// sound.
TEST_F(ReadAfterVoiceSessionTest, DisposeTwiceDoesNothingTheSecondTimeAndFreezesTheState)
{
    make(answering(readAfterBean(QStringLiteral("90"))));
    recorded();
    // Taken after a valid stop, so evaluating and validRecording are true in it. The comparison at
    // the end shows that dispose() freezes the state and does not reset it.
    const ReadAfterVoiceState before = voice->state();
    voice->dispose();
    // Read after the first dispose(), so a signal sent by that call itself would not fail the
    // test; only later ones would.
    const int seen = changes;
    voice->dispose();
    voice->startRecording();
    voice->reset();
    EXPECT_FALSE(movra::test::await(voice->submit(kTake, kText)));
    movra::test::await(voice->playStandard(kStandardUrl));
    EXPECT_TRUE(voice->isDisposed());
    EXPECT_EQ(voice->state(), before);
    EXPECT_EQ(changes, seen);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(nothingMorePlays());
}

TEST(SentenceEvaluationWordsTest, ToWordListKeepsCountOrderAndAbsentFields)
{
    EXPECT_TRUE(toWordList({}).empty());
    // Has nothing but its text, to show that absent fields stay absent and are not turned into
    // empty texts, zeros or empty lists.
    shared::VoiceEvaluationWordBean bare;
    bare.words = QStringLiteral("Good");
    shared::VoiceEvaluationWordBean full;
    full.words = QStringLiteral("morning");
    full.wordsColor = QStringLiteral("#22CC77");
    full.wordsBackgroundColor = QStringLiteral("#FFFFFF");
    full.underLine = 1;
    full.wordScore = QStringLiteral("88");
    shared::VoiceEvaluationPhoneBean phone;
    phone.ipaId = QStringLiteral("7");
    phone.phone = QStringLiteral("m");
    phone.phoneScore = 90;
    phone.phoneSymbol = QStringLiteral("m");
    phone.wordsColor = QStringLiteral("#22CC77");
    full.phoneList = std::vector<shared::VoiceEvaluationPhoneBean>{phone};

    const auto words = toWordList({bare, full});
    // Both words must arrive in the given order, and the indexes below rely on there being two.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].words, QStringLiteral("Good"));
    EXPECT_FALSE(words[0].phoneList);
    EXPECT_FALSE(words[0].wordsColor);
    EXPECT_FALSE(words[0].underLine);
    EXPECT_EQ(words[1].words, QStringLiteral("morning"));
    EXPECT_EQ(words[1].wordsColor, full.wordsColor);
    EXPECT_EQ(words[1].wordsBackgroundColor, full.wordsBackgroundColor);
    EXPECT_EQ(words[1].underLine, 1);
    EXPECT_EQ(words[1].wordScore, full.wordScore);
    ASSERT_TRUE(words[1].phoneList);
    ASSERT_EQ(words[1].phoneList->size(), 1u);
    const shared::SentencePhoneBean &p = words[1].phoneList->front();
    EXPECT_EQ(p.ipaId, phone.ipaId);
    EXPECT_EQ(p.phone, phone.phone);
    EXPECT_EQ(p.phoneScore, phone.phoneScore);
    EXPECT_EQ(p.phoneSymbol, phone.phoneSymbol);
    EXPECT_EQ(p.wordsColor, phone.wordsColor);
}

// Spaces around the number are accepted, so " 100 " reads as 100, but a fraction is not cut off:
// "85.5" gives -1, not 85. A real score of 0 stays distinct from -1, the answer for an empty,
// absent or unreadable text.
TEST(SentenceEvaluationWordsTest, AScoreTextReadsAsADecimalIntegerOrMinusOne)
{
    const struct
    {
        std::optional<QString> text;
        int score;
    } cases[] = {
        {QStringLiteral("85"), 85}, {QStringLiteral(" 100 "), 100}, {QStringLiteral("0"), 0},
        {QStringLiteral("85.5"), -1}, {QStringLiteral("x"), -1},    {QString(), -1},
        {std::nullopt, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readAfterScore(c.text), c.score) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

} // namespace
} // namespace movra::features::sentence

/*
 * Checks the pronunciation session for one sentence and the sheet controller built on it. Starting
 * and stopping a recording puts the session in its evaluating state; the path is then submitted,
 * the evaluator is asked with path and text, and the answer becomes four whole-number scores. The
 * controller turns recorder phases into those start and stop calls, picks the text and the voice
 * address from the sentence, and tells failures as toasts. The tests script each answer by hand,
 * so a new recording or a disposal can fall between question and answer.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_session.h"
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_sheet.h"

#include "tests/features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_sheet_fakes.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include "core/toast/app_toast.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::wordbook {
namespace {

using test::sentenceScores;

class SentencePronunciationSessionTest : public test::SessionAudioFixture
{
protected:
    // The toasts live outside the fixture, so they are cleared before and after to keep one test's
    // messages out of the next.
    void SetUp() override { core::AppToast::resetForTests(); }
    void TearDown() override { core::AppToast::resetForTests(); }

    // A recording started and stopped: the session waits for its score.
    void recordOnce(SentencePronunciationSession &on)
    {
        on.recordingChanged(true);
        on.recordingChanged(false);
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }

    // Declared before `voice`, since members are built in this order and `voice` takes its
    // callback. It is also destroyed after it.
    test::ScriptedSentenceEvaluation evaluation;
    SentencePronunciationSession voice{session, evaluation.callback(), QStringLiteral("I like cats.")};
    const QString recording = QStringLiteral("/tmp/sentence_pronunciation_1.mp3");
};

// A text that is not a number, an empty one and a missing one read as -1, not as 0 the way a
// missing word score does. Each field is read alone: in the last row fluency is 60 although the
// other three gave nothing. The submit still answers true there, as an evaluation did arrive.
TEST_F(SentencePronunciationSessionTest, TheFourScoresAreReadFromTheirTexts)
{
    const struct
    {
        const char *name;
        shared::VoiceEvaluationBean bean;
        int score, completion, accuracy, fluency;
    } cases[] = {
        {"whole numbers, fluency missing", sentenceScores("90", "88", "70", std::nullopt), 90, 88, 70, -1},
        {"fractions rounded half up", sentenceScores("85.5", "85.4", " 61 ", "99.5"), 86, 85, 61, 100},
        {"not numbers", sentenceScores("abc", "", std::nullopt, "60"), -1, -1, -1, 60},
    };
    for (const auto &c : cases) {
        recordOnce(voice);
        auto submitting = voice.submit(recording);
        // The task runs as soon as submit is called, up to its first wait, so the question is
        // already asked here without awaiting anything.
        ASSERT_FALSE(evaluation.answers.empty()) << c.name;
        evaluation.answer(c.bean);
        EXPECT_TRUE(movra::test::await(std::move(submitting))) << c.name;
        const SentenceVoiceState &state = voice.state();
        EXPECT_EQ(state.score, c.score) << c.name;
        EXPECT_EQ(state.completion, c.completion) << c.name;
        EXPECT_EQ(state.accuracy, c.accuracy) << c.name;
        EXPECT_EQ(state.fluency, c.fluency) << c.name;
        EXPECT_FALSE(state.evaluating) << c.name;
        // The score is the only feedback: no clip follows it.
        EXPECT_TRUE(nothingMorePlays()) << c.name;
    }
}

// Stopping alone moves the session to evaluating, so no gap shows between the stop and the arrival
// of the file. Submitting then stores the path and asks exactly once, with the session's own text.
TEST_F(SentencePronunciationSessionTest, AStoppedRecordingIsEvaluatedAgainstTheTextWithItsPath)
{
    voice.recordingChanged(true);
    EXPECT_TRUE(voice.state().recording);
    voice.recordingChanged(false);
    EXPECT_FALSE(voice.state().recording);
    EXPECT_TRUE(voice.state().evaluating) << "at once, before the file is handed over";

    auto submitting = voice.submit(recording);
    ASSERT_EQ(evaluation.asks.size(), 1u);
    EXPECT_EQ(evaluation.asks[0].path, recording);
    EXPECT_EQ(evaluation.asks[0].text, QStringLiteral("I like cats."));
    EXPECT_TRUE(voice.state().evaluating);
    EXPECT_EQ(voice.state().recordedPath, recording);
    evaluation.answer(sentenceScores("75", "75", "75", "75"));
    EXPECT_TRUE(movra::test::await(std::move(submitting)));
}

// Each row has its own evaluator, so a question asked by one session cannot be counted for the
// other. After the stop the session is evaluating; a submit it cannot use has to end that state,
// or it would wait for an answer that was not asked for.
TEST_F(SentencePronunciationSessionTest, NoPathOrNoTextFailsTheRecordingWithoutAsking)
{
    test::ScriptedSentenceEvaluation blankEvaluation;
    SentencePronunciationSession blank{session, blankEvaluation.callback(), QString()};
    const struct
    {
        const char *name;
        SentencePronunciationSession *voiceOf;
        test::ScriptedSentenceEvaluation *asked;
        QString path;
    } cases[] = {
        {"empty path", &voice, &evaluation, QString()},
        {"empty evaluation text", &blank, &blankEvaluation, recording},
    };
    for (const auto &c : cases) {
        recordOnce(*c.voiceOf);
        EXPECT_FALSE(movra::test::await(c.voiceOf->submit(c.path))) << c.name;
        EXPECT_TRUE(c.asked->asks.empty()) << c.name;
        EXPECT_FALSE(c.voiceOf->state().evaluating) << c.name;
        EXPECT_FALSE(c.voiceOf->state().recording) << c.name;
    }
}

// An absent answer and a thrown one end alike. The submit catches the exception and answers false,
// so awaiting it does not throw, and the path is kept for playing.
TEST_F(SentencePronunciationSessionTest, AFailedEvaluationEndsWithoutScores)
{
    const struct
    {
        const char *name;
        bool throws;
    } cases[] = {{"no result", false}, {"thrown", true}};
    for (const auto &c : cases) {
        recordOnce(voice);
        auto submitting = voice.submit(recording);
        ASSERT_FALSE(evaluation.answers.empty()) << c.name;
        if (c.throws)
            evaluation.answers.back().fail(std::make_exception_ptr(std::runtime_error("evaluation refused")));
        else
            evaluation.answer(std::nullopt);
        EXPECT_FALSE(movra::test::await(std::move(submitting))) << c.name;
        EXPECT_FALSE(voice.state().evaluating) << c.name;
        EXPECT_EQ(voice.state().score, -1) << c.name;
        EXPECT_EQ(voice.state().recordedPath, recording) << c.name << ": the file stays for replay";
    }
}

// The first attempt is scored, and the next start and stop wipe its scores before another file
// comes. The second is overtaken: a recording begins while its answer is awaited, so the late 60s
// are dropped and its submit answers false.
TEST_F(SentencePronunciationSessionTest, ANewRecordingClearsTheScoresAndDropsTheEvaluationOnItsWay)
{
    recordOnce(voice);
    auto first = voice.submit(recording);
    evaluation.answer(sentenceScores("90", "90", "90", "90"));
    ASSERT_TRUE(movra::test::await(std::move(first)));

    recordOnce(voice);
    EXPECT_EQ(voice.state().score, -1);
    EXPECT_EQ(voice.state().fluency, -1);
    auto second = voice.submit(QStringLiteral("/tmp/sentence_pronunciation_2.mp3"));
    voice.recordingChanged(true);
    EXPECT_EQ(voice.state().recordedPath, QStringLiteral("/tmp/sentence_pronunciation_2.mp3"));
    evaluation.answer(sentenceScores("60", "60", "60", "60"));
    EXPECT_FALSE(movra::test::await(std::move(second))) << "a recording came after it";
    EXPECT_EQ(voice.state().score, -1);
    EXPECT_TRUE(voice.state().recording);
}

// Disposing leaves the waiting submit to run on; it ends with false once the answer comes, and the
// 90s are not stored.
TEST_F(SentencePronunciationSessionTest, AScoreArrivingAfterDisposeChangesNothing)
{
    recordOnce(voice);
    auto submitting = voice.submit(recording);
    ASSERT_TRUE(voice.state().evaluating);
    voice.dispose();
    // Set up after dispose, so it counts only signals sent later; the calls below must add none.
    QSignalSpy changes(&voice, &SentencePronunciationSession::stateChanged);
    evaluation.answer(sentenceScores("90", "90", "90", "90"));
    EXPECT_FALSE(movra::test::await(std::move(submitting)));
    EXPECT_EQ(voice.state().score, -1);
    EXPECT_EQ(changes.count(), 0);
    voice.recordingChanged(true);
    voice.toggleTranslate();
    EXPECT_FALSE(voice.state().recording);
    EXPECT_TRUE(voice.state().showTranslation);
    EXPECT_EQ(changes.count(), 0);
}

// The playback state follows the player: standard or recording while a clip runs, none after it
// ends. An empty address, a missing recording or a recording in progress keeps a clip from
// starting; the task still ends, so awaiting it does not hang.
TEST_F(SentencePronunciationSessionTest, ThePlaybackKindIsMirroredAndNothingPlaysWhileRecording)
{
    const QString standard = QStringLiteral("https://cdn.example/sentence.mp3");
    movra::test::await(voice.playStandard(QString()));
    EXPECT_TRUE(nothingMorePlays()) << "no address";

    voice.playStandard(standard);
    ASSERT_TRUE(startsNext(standard));
    EXPECT_EQ(voice.state().playback, SentencePlayback::standard);
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 1")));
    player()->finish();
    EXPECT_TRUE(movra::test::runUntil([&] { return voice.state().playback == SentencePlayback::none; }));

    movra::test::await(voice.playRecording());
    EXPECT_TRUE(nothingMorePlays()) << "nothing recorded yet";

    voice.recordingChanged(true);
    movra::test::await(voice.playStandard(standard));
    EXPECT_TRUE(nothingMorePlays()) << "while recording";
    voice.recordingChanged(false);
    auto submitting = voice.submit(recording);
    evaluation.answer(sentenceScores("80", "80", "80", "80"));
    ASSERT_TRUE(movra::test::await(std::move(submitting)));

    voice.playRecording();
    ASSERT_TRUE(startsNext(recording));
    EXPECT_EQ(voice.state().playback, SentencePlayback::recording);
}

// Each test here builds its own controller, whose session is separate from the inherited `voice`,
// on the same audio session.
class SentenceSheetControllerTest : public SentencePronunciationSessionTest
{
protected:
    DialogueContentBean sentence(std::optional<QString> speaker, std::optional<QString> text)
    {
        DialogueContentBean bean;
        bean.name = std::move(speaker);
        bean.text = std::move(text);
        bean.textVoice = QStringLiteral("https://cdn.example/voice.mp3");
        bean.textVoiceEn = QStringLiteral("https://cdn.example/voice-en.mp3");
        return bean;
    }
};

// The text is trimmed before use, so " We like dogs. " is sent as "We like dogs.". Three spaces
// leave nothing, and the three words of textList are then joined with single spaces. The speaker
// is in none of the expected texts. A score that arrives raises no toast.
TEST_F(SentenceSheetControllerTest, TheTextIsScoredNotTheSpeakerAndABlankOneFallsBackToTheWords)
{
    const struct
    {
        std::optional<QString> speaker;
        std::optional<QString> text;
        QString expected;
    } cases[] = {
        {QStringLiteral("Tom"), QStringLiteral(" We like dogs. "), QStringLiteral("We like dogs.")},
        {std::nullopt, QStringLiteral("We like dogs."), QStringLiteral("We like dogs.")},
        {QStringLiteral("Tom"), QStringLiteral("   "), QStringLiteral("I like cats.")},
    };
    for (const auto &c : cases) {
        test::ScriptedSentenceEvaluation asked;
        DialogueContentBean bean = sentence(c.speaker, c.text);
        bean.textList = std::vector<SentenceTextWordBean>(3);
        (*bean.textList)[0].words = QStringLiteral("I");
        (*bean.textList)[1].words = QStringLiteral("like");
        (*bean.textList)[2].words = QStringLiteral("cats.");
        SentencePronunciationSheetController sheet(session, asked.callback(), std::move(bean));
        sheet.recorderPhaseChanged(QStringLiteral("recording"));
        sheet.recorderPhaseChanged(QStringLiteral("stopping"));
        auto finishing = sheet.finishRecording(recording);
        ASSERT_EQ(asked.asks.size(), 1u);
        EXPECT_EQ(asked.asks[0].text, c.expected);
        asked.answer(sentenceScores("90", "90", "90", "90"));
        EXPECT_TRUE(movra::test::await(std::move(finishing)));
    }
    EXPECT_TRUE(toasts().isEmpty());
}

// starting and recording both count as active, stopping and idle do not, and only a step between
// the two groups is passed on. Passing on every phase would tell the session twice about the same
// start or stop.
TEST_F(SentenceSheetControllerTest, TheRecorderPhasesReachTheSessionOncePerChange)
{
    SentencePronunciationSheetController sheet(session, evaluation.callback(),
                                               sentence(QStringLiteral("Tom"), QStringLiteral("Hi.")));
    QSignalSpy changes(&sheet, &SentencePronunciationSheetController::stateChanged);
    sheet.recorderPhaseChanged(QStringLiteral("starting"));
    EXPECT_TRUE(sheet.session().state().recording);
    const qsizetype afterStart = changes.count();
    sheet.recorderPhaseChanged(QStringLiteral("recording"));
    EXPECT_EQ(changes.count(), afterStart) << "still active";
    sheet.recorderPhaseChanged(QStringLiteral("stopping"));
    EXPECT_TRUE(sheet.session().state().evaluating);
    sheet.recorderPhaseChanged(QStringLiteral("idle"));
    EXPECT_TRUE(sheet.session().state().evaluating) << "still waiting for the file";
}

// There are two ways to fail, with one toast each. Comparing with a one-item list catches a
// missing message as well as a doubled one.
TEST_F(SentenceSheetControllerTest, FailuresAreToldOncePerAttempt)
{
    SentencePronunciationSheetController sheet(session, evaluation.callback(),
                                               sentence(QStringLiteral("Tom"), QStringLiteral("Hi.")));
    sheet.recorderPhaseChanged(QStringLiteral("recording"));
    // Going straight from recording to idle also counts as a stop, without stopping in between.
    sheet.recorderPhaseChanged(QStringLiteral("idle"));
    auto finishing = sheet.finishRecording(recording);
    evaluation.answers.back().fail(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_FALSE(movra::test::await(std::move(finishing)));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("评分失败，请稍后重试")});

    // A rejected recording: the recorder's own message, and no score waits.
    core::AppToast::resetForTests();
    sheet.recorderPhaseChanged(QStringLiteral("recording"));
    sheet.recorderPhaseChanged(QStringLiteral("idle"));
    // No file follows a rejected recording, so finishRecording is not called and the message
    // itself has to end the evaluating state that the stop began.
    sheet.recorderMessage(QStringLiteral("录音时间太短，请重新录制"));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("录音时间太短，请重新录制")});
    EXPECT_FALSE(sheet.session().state().evaluating);
    EXPECT_FALSE(sheet.session().state().recording);
    EXPECT_EQ(evaluation.asks.size(), 1u) << "the rejected recording asked nothing";
}

// playMine has no file to play and says so with a toast, without starting a clip. playStandard
// takes textVoiceEn, although textVoice is filled too.
TEST_F(SentenceSheetControllerTest, TheButtonsPlayTheEnglishVoiceAndTheOwnRecordingOrSayThereIsNone)
{
    SentencePronunciationSheetController sheet(session, evaluation.callback(),
                                               sentence(QStringLiteral("Tom"), QStringLiteral("Hi.")));
    sheet.playMine();
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("您还没有跟读哦")});
    EXPECT_TRUE(nothingMorePlays());

    sheet.playStandard();
    EXPECT_TRUE(startsNext(QStringLiteral("https://cdn.example/voice-en.mp3")));
}

// finishRecording answers false here just as it does after a failed evaluation, but the failure
// toast must not appear once the sheet is disposed.
TEST_F(SentenceSheetControllerTest, ClosingWhileIdentifyingShowsNoScoreAndNoToastAfterwards)
{
    SentencePronunciationSheetController sheet(session, evaluation.callback(),
                                               sentence(QStringLiteral("Tom"), QStringLiteral("Hi.")));
    sheet.recorderPhaseChanged(QStringLiteral("recording"));
    sheet.recorderPhaseChanged(QStringLiteral("idle"));
    auto finishing = sheet.finishRecording(recording);
    ASSERT_TRUE(sheet.session().state().evaluating);
    sheet.dispose();
    evaluation.answer(sentenceScores("90", "90", "90", "90"));
    EXPECT_FALSE(movra::test::await(std::move(finishing)));
    EXPECT_EQ(sheet.session().state().score, -1);
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
} // namespace movra::features::wordbook

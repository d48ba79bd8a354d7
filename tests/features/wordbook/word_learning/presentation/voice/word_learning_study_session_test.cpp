/*
 * Plays clip sequences through a study session and checks which clips load and how the highlight
 * moves with them. The usual path is make(), a play call whose task is kept, clip events sent from
 * the fixture, and then await on that task. The await has to come last, because the test itself
 * sends the events that let the task finish. States are compared as the short text that studyMark
 * makes of them.
 */
#include "tests/features/wordbook/word_learning/presentation/voice/study_session_fixture.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using namespace test;

// Letter positions [0, k] for clip k.
WordLearningStudySession::LetterPosition studyRow()
{
    // Clip 1 gives {0, 1}, the currentPlay value expected below while the schwa clip runs.
    return [](int clip) -> std::optional<std::array<int, 2>> { return std::array<int, 2>{0, clip}; };
}

class WordLearningStudySessionTest : public StudySessionFixture
{
};

TEST_F(WordLearningStudySessionTest, AFailingClipDropsTheRestOfTheSequence)
{
    make();
    auto running = study->playLetters(studyRow(), {QStringLiteral("b"), QStringLiteral("schwa"), QStringLiteral("n")},
                                      kBananaUrl);
    ASSERT_TRUE(playsThrough(manVoiceClip("b")));
    ASSERT_TRUE(startsNext(manVoiceClip("schwa")));
    // The error arrives during the second of three clips. The task must still complete, or await
    // would not return, and the highlight must be back at -1.-1.
    player()->emitError(QStringLiteral("decoder broke"));
    movra::test::await(std::move(running));
    EXPECT_EQ(studyMark(study->state()), "-1.-1 s-1 whole");
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningStudySessionTest, PlayWordCutsALetterRunAndClearsTheHighlightItself)
{
    make();
    auto letters = study->playLetters(studyRow(), {QStringLiteral("b"), QStringLiteral("schwa"), QStringLiteral("n")},
                                      kSplitWordUrl);
    ASSERT_TRUE(playsThrough(test::manVoiceClip("b")));
    ASSERT_TRUE(startsNext(test::manVoiceClip("schwa")));
    EXPECT_EQ(study->state().currentPlay, (std::array<int, 2>{0, 1}));
    // The word takes over while clip 1 is still running: the mark gains w and loses the letter
    // position at once, before the word's clip has ended.
    auto word = study->playWord(kBananaUrl);
    EXPECT_EQ(studyMark(study->state()), "w -1.-1 s-1 whole");
    ASSERT_TRUE(playsThrough(kBananaUrl));
    movra::test::await(std::move(word));
    // The cut run must end too, and its ending must not disturb the cleared highlight.
    movra::test::await(std::move(letters));
    EXPECT_EQ(studyMark(study->state()), "-1.-1 s-1 whole");
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningStudySessionTest, SingleClipsPlayWithTheirOwnHighlight)
{
    struct Row
    {
        const char *name;
        std::function<QCoro::Task<void>(WordLearningStudySession &)> play;
        QStringList clips;
        QStringList marks;
    };
    // Empty clips mean that nothing is loaded, as for a syllable or word without an address. The
    // single letter does load its clip but leaves no mark.
    const Row rows[] = {
        {"a syllable", [](WordLearningStudySession &s) { return s.playSyllable(syllableUrl(1), 1); }, {syllableUrl(1)},
         {"0: -1.-1 s1 split", "1: -1.-1 s-1 split"}},
        {"a syllable without a clip", [](WordLearningStudySession &s) { return s.playSyllable(QString(), 1); }, {}, {}},
        {"a phonetic symbol", [](WordLearningStudySession &s) { return s.playIpa("th"); }, {test::manVoiceClip("th")},
         {"0: -1.-1 s-1 whole"}},
        {"a single letter", [](WordLearningStudySession &s) { return s.playSingleLetter(QStringLiteral("ae")); },
         {test::manVoiceClip("ae")}, {}},
        {"a word without an address", [](WordLearningStudySession &s) { return s.playWord(QString()); }, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // These fixture values outlive a row, so they are emptied before the next session is made.
        log->calls.clear();
        heard = 0;
        marks.clear();
        make();
        playToTheEnd(row.play(*study));
        EXPECT_EQ(loads(), row.clips);
        EXPECT_EQ(marks, row.marks);
    }
}

TEST_F(WordLearningStudySessionTest, AfterDisposeNothingPlaysAndNoListenerIsCalled)
{
    make();
    auto running = study->playLetters(studyRow(), {QStringLiteral("b")}, kBananaUrl);
    ASSERT_TRUE(startsNext(manVoiceClip("b")));
    // Marks made by starting the run are dropped, so the final check covers only what follows
    // dispose().
    marks.clear();
    study->dispose();
    movra::test::await(std::move(running));
    // The setter is ignored after dispose(): false is passed, yet the value stays true.
    study->setAutoPlaySyllables(false);
    EXPECT_TRUE(study->autoPlaySyllables());
    // Calls on a disposed session still return tasks that complete.
    movra::test::await(study->playLetters(studyRow(), {QStringLiteral("b")}, kBananaUrl));
    movra::test::await(study->playWord(kBananaUrl));
    movra::test::await(study->interrupt());
    EXPECT_TRUE(marks.isEmpty());
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook

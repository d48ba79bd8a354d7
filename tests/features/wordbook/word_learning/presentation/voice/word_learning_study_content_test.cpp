/*
 * Plays a sample word through the study session in its different modes and compares both the clips
 * loaded and the trail of published states. studyState() builds the input, the fixture records a
 * mark at every state change, and playToTheEnd() or single clip steps move the fake player on. The
 * number in front of a mark is the count of clips loaded by then, which ties the order of
 * highlights to the order of sounds.
 */
#include "features/wordbook/word_learning/data/word_learning_state.h"

#include "tests/features/wordbook/word_learning/presentation/voice/study_session_fixture.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using namespace test;

// The two splits serve different modes: the rows below use `syllables` for the syllable and
// automatic modes and `phonics` for the phonics mode. A split left out stays unset, which is not
// the same as one with an empty list of pieces.
WordLearningState studyState(StudyMode mode, std::optional<QString> voice,
                             std::optional<BookUnitWordsSyllableDataBean> syllables,
                             std::optional<BookUnitWordsSyllableDataBean> phonics = std::nullopt)
{
    WordLearningState state;
    BookUnitWordBean word;
    word.autoId = 7;
    word.wordName = QStringLiteral("banana");
    word.wordVoiceEn = std::move(voice);
    word.enSyllableSplitData = std::move(syllables);
    word.enSyllableSplitPhonicsData = std::move(phonics);
    state.selectWordObject = word;
    state.studyMode = mode;
    return state;
}

class WordLearningStudyContentTest : public StudySessionFixture
{
};

TEST_F(WordLearningStudyContentTest, EachStudyContentPlaysItsClipsInOrder)
{
    // The empty group after "n" has no clip but keeps its place, so pair 1.1 is published and
    // passed over. In the marks below, "3: 1.1" and "3: 2.0" therefore share a count.
    const auto phonicsSplit = studySplit(
        {studyPiece(std::nullopt, {"b", "schwa"}), studyPiece(std::nullopt, {"n", ""}), studyPiece(std::nullopt, {"aa"})},
        kSplitWordUrl);
    struct Row
    {
        const char *name;
        WordLearningState state;
        bool autoPlaySyllables;
        QStringList clips;
        QStringList marks;
    };
    // Read "1: -1.-1 s0 split" as: one clip loaded, no group and no word lit, syllable 0 lit,
    // stage split. The highlight comes before its clip loads, so the count still leaves that clip
    // out. Syllable mode shows the split while the word first sounds; automatic mode shows the
    // whole word first and splits it afterwards. A recording given by the split replaces the
    // word's own.
    const Row rows[] = {
        {"whole word", studyState(StudyMode::automatic, kBananaUrl, std::nullopt), true, {kBananaUrl},
         {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 whole", "1: -1.-1 s-1 whole"}},
        {"whole word without a recording", studyState(StudyMode::automatic, std::nullopt, std::nullopt), true, {},
         {"0: -1.-1 s-1 whole"}},
        {"syllables in syllable mode",
         studyState(StudyMode::syllable, kBananaUrl, studySplit(bananaPieces(3))), true,
         {kBananaUrl, syllableUrl(0), syllableUrl(1), syllableUrl(2), kBananaUrl},
         {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 split", "1: -1.-1 s-1 split", "1: -1.-1 s0 split",
          "2: -1.-1 s1 split", "3: -1.-1 s2 split", "4: w -1.-1 s-1 ending", "5: -1.-1 s-1 ending"}},
        {"syllables, automatic, auto-play on",
         studyState(StudyMode::automatic, kBananaUrl, studySplit(bananaPieces(2), kSplitWordUrl)), true,
         {kSplitWordUrl, syllableUrl(0), syllableUrl(1), kSplitWordUrl},
         {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 whole", "1: -1.-1 s-1 whole", "1: -1.-1 s0 split",
          "2: -1.-1 s1 split", "3: w -1.-1 s-1 ending", "4: -1.-1 s-1 ending"}},
        {"syllables, automatic, auto-play off",
         studyState(StudyMode::automatic, kBananaUrl, studySplit(bananaPieces(2))), false, {kBananaUrl},
         {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 whole", "1: -1.-1 s-1 whole"}},
        {"one syllable piece", studyState(StudyMode::syllable, kBananaUrl, studySplit(bananaPieces(1))), true,
         {kBananaUrl}, {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 split", "1: -1.-1 s-1 split", "1: -1.-1 s-1 split"}},
        {"syllable mode without pieces", studyState(StudyMode::syllable, kBananaUrl, studySplit({})), true,
         {kBananaUrl}, {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 whole", "1: -1.-1 s-1 whole"}},
        {"a syllable without its clip is passed over",
         studyState(StudyMode::syllable, kBananaUrl,
                    studySplit({studyPiece(syllableUrl(0)), studyPiece(std::nullopt), studyPiece(syllableUrl(2))})),
         true, {kBananaUrl, syllableUrl(0), syllableUrl(2), kBananaUrl},
         {"0: -1.-1 s-1 whole", "0: w -1.-1 s-1 split", "1: -1.-1 s-1 split", "1: -1.-1 s0 split",
          "2: -1.-1 s2 split", "3: w -1.-1 s-1 ending", "4: -1.-1 s-1 ending"}},
        {"phonics groups syllable by syllable, then the split's word",
         studyState(StudyMode::phonics, kBananaUrl, std::nullopt, phonicsSplit), true,
         {test::manVoiceClip("b"), test::manVoiceClip("schwa"), test::manVoiceClip("n"), test::manVoiceClip("aa"), kSplitWordUrl},
         {"0: -1.-1 s-1 whole", "0: 0.0 s-1 whole", "1: 0.1 s-1 whole", "2: 1.0 s-1 whole", "3: 1.1 s-1 whole",
          "3: 2.0 s-1 whole", "4: -1.-1 s-1 whole", "5: -1.-1 s-1 whole"}},
        {"phonics without a word recording",
         studyState(StudyMode::phonics, kBananaUrl, std::nullopt, studySplit({studyPiece(std::nullopt, {"k", "ei"})})),
         true, {test::manVoiceClip("k"), test::manVoiceClip("ei")},
         {"0: -1.-1 s-1 whole", "0: 0.0 s-1 whole", "1: 0.1 s-1 whole", "2: -1.-1 s-1 whole"}},
        {"phonics without a split", studyState(StudyMode::phonics, kBananaUrl, std::nullopt), true, {},
         {"0: -1.-1 s-1 whole", "0: -1.-1 s-1 whole"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The log and `heard` must be reset together. playToTheEnd() waits for more loads than it
        // has heard, so a count of 5 left over from the row before would let the first clips of
        // this row play without being finished.
        log->calls.clear();
        heard = 0;
        marks.clear();
        make(row.autoPlaySyllables);
        playToTheEnd(study->playStudy(row.state));
        EXPECT_EQ(loads(), row.clips);
        EXPECT_EQ(marks, row.marks);
    }
}

// The engine ends the session's playback after a failed task, which the stop
// handler sees: the highlight goes, the stage stays.
TEST_F(WordLearningStudyContentTest, InterruptOrAnOutsideStopEndsTheSequenceAndClearsTheHighlight)
{
    struct Row
    {
        const char *name;
        bool interrupt;
    };
    // Stops the sequence in its last step, where both the word mark and the ending stage are set,
    // so one comparison shows what is cleared and what is kept. Both ways of stopping must give
    // the same state.
    for (const Row &row : {Row{"interrupt", true}, Row{"the session stopped", false}}) {
        SCOPED_TRACE(row.name);
        log->calls.clear();
        heard = 0;
        make();
        auto running = study->playStudy(studyState(StudyMode::syllable, kBananaUrl, studySplit(bananaPieces(2))));
        ASSERT_TRUE(playsThrough(kBananaUrl));
        ASSERT_TRUE(playsThrough(syllableUrl(0)));
        ASSERT_TRUE(playsThrough(syllableUrl(1)));
        ASSERT_TRUE(startsNext(kBananaUrl)); // the final word
        EXPECT_EQ(studyMark(study->state()), "w -1.-1 s-1 ending");
        if (row.interrupt)
            movra::test::await(study->interrupt());
        else
            movra::test::await(session->stop());
        // The sequence must finish by itself once its sound is cut; if it kept waiting for the
        // clip to end, this would not return.
        movra::test::await(std::move(running));
        EXPECT_EQ(studyMark(study->state()), "-1.-1 s-1 ending");
        EXPECT_TRUE(nothingMorePlays());
    }
}

// Even the reset mark that opens a normal run, "0: -1.-1 s-1 whole", must not be published, and
// the task has to complete without a clip being played.
TEST_F(WordLearningStudyContentTest, AfterDisposeTheStudyPlaysNothing)
{
    make();
    study->dispose();
    movra::test::await(study->playStudy(studyState(StudyMode::syllable, kBananaUrl, studySplit(bananaPieces(2)))));
    EXPECT_TRUE(marks.isEmpty());
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningStudyContentTest, ARunningSequenceKeepsTheAutoPlayItBeganWith)
{
    make(true);
    auto running = study->playStudy(studyState(StudyMode::automatic, kBananaUrl, studySplit(bananaPieces(2))));
    ASSERT_TRUE(startsNext(kBananaUrl));
    // Changed while the first word still sounds, before the syllables are due. The running
    // sequence goes on to both syllables and the final word; started with the setting off, it
    // would end after this clip.
    study->setAutoPlaySyllables(false);
    player()->finish();
    ASSERT_TRUE(playsThrough(syllableUrl(0)));
    ASSERT_TRUE(playsThrough(syllableUrl(1)));
    ASSERT_TRUE(playsThrough(kBananaUrl));
    movra::test::await(std::move(running));
    // The new value is stored at once even though the running sequence did not follow it.
    EXPECT_FALSE(study->autoPlaySyllables());
}

} // namespace
} // namespace movra::features::wordbook

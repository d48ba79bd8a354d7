/*
 * Tests the cursors and controllers that track which page, sentence and word, or which single
 * index, is selected. The cursor tests check pure values, while the controller tests also count
 * the changed signal, which must fire for real changes only. Most controller tests are tables of
 * steps or playback frames run in order. In the playback tests a position in milliseconds picks
 * the word being spoken, and the controller remembers a reference position to tell jitter from a
 * seek.
 */
#include "shared/selection/sentence_word_selection_controller.h"
#include "shared/selection/single_level_selection_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movra::shared {
namespace {

// A missing time means that the word was never timed; the controller can skip such a word or count
// its times as zero.
struct TimedWord
{
    std::optional<double> begin;
    std::optional<double> end;
};

const std::function<std::optional<double>(const TimedWord &)> timedWordBegin = [](const TimedWord &w) {
    return w.begin;
};
const std::function<std::optional<double>(const TimedWord &)> timedWordEnd = [](const TimedWord &w) {
    return w.end;
};

TEST(SentenceWordCursorTest, OperationsEqualityHashAndText)
{
    // An index of -1 means nothing is selected at that level. The select operations clear the
    // levels below the one they set, while setSentence changes the sentence and keeps the word.
    const SentenceWordCursor start{2, 3, 4};
    EXPECT_EQ(start.selectPage(5), (SentenceWordCursor{5, -1, -1}));
    EXPECT_EQ(start.selectSentence(1), (SentenceWordCursor{2, 1, -1}));
    EXPECT_EQ(start.setSentence(1), (SentenceWordCursor{2, 1, 4}));
    EXPECT_EQ(start.selectWord(0), (SentenceWordCursor{2, 3, 0}));
    // A default cursor stands on the first page and first sentence with no word, unlike the result
    // of selectPage, which clears the sentence as well.
    EXPECT_EQ(SentenceWordCursor{}, (SentenceWordCursor{0, 0, -1}));
    EXPECT_EQ(qHash(SentenceWordCursor{1, 2, 3}), qHash(SentenceWordCursor{1, 2, 3}));
    // The same three numbers in another order, so a hash that merely added the fields up would
    // fail.
    EXPECT_NE(qHash(SentenceWordCursor{1, 2, 3}), qHash(SentenceWordCursor{3, 2, 1}));
    EXPECT_EQ(start.toString(), QStringLiteral("SentenceWordCursor(page: 2, sentence: 3, word: 4)"));
    EXPECT_EQ(IndexCursor{7}.next(), IndexCursor{8});
    EXPECT_EQ(IndexCursor{7}.previous(), IndexCursor{6});
    EXPECT_EQ(IndexCursor{7}.toString(), QStringLiteral("IndexCursor(index: 7)"));
}

TEST(SentenceWordSelectionControllerTest, NotifiesOnlyRealChanges)
{
    // One controller serves the whole table, so each step starts from the cursor the previous one
    // left. Moving or removing a row changes what later rows should expect.
    SentenceWordSelectionController controller;
    QSignalSpy changes(&controller, &SentenceWordSelectionController::changed);
    struct Step
    {
        const char *name;
        std::function<void()> act;
        SentenceWordCursor after;
        // Signals sent during this step alone; the spy is cleared before each one.
        int notified;
    };
    // A row with two calls counts both: selectWord(1) and setSentence(4) each change the cursor,
    // hence 2. A new sentence count notifies although the cursor stays the same.
    const std::vector<Step> steps = {
        {"word set", [&] { controller.selectWord(2); }, {0, 0, 2}, 1},
        {"same word", [&] { controller.selectWord(2); }, {0, 0, 2}, 0},
        {"same sentence with a word clears it", [&] { controller.selectSentence(0); }, {0, 0, -1}, 1},
        {"same sentence, no word", [&] { controller.selectSentence(0); }, {0, 0, -1}, 0},
        {"setSentence keeps the word", [&] { controller.selectWord(1), controller.setSentence(4); }, {0, 4, 1}, 2},
        {"page resets both", [&] { controller.selectPage(1); }, {1, -1, -1}, 1},
        {"count", [&] { controller.setSentenceCount(6); }, {1, -1, -1}, 1},
        {"same count", [&] { controller.setSentenceCount(6); }, {1, -1, -1}, 0},
        {"suspend and resume are silent",
         [&] { controller.suspendPositionSync(), controller.resumePositionSync(); }, {1, -1, -1}, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        changes.clear();
        step.act();
        EXPECT_EQ(controller.cursor(), step.after);
        EXPECT_EQ(changes.count(), step.notified);
    }
    EXPECT_EQ(controller.sentenceCount(), 6);
}

TEST(SentenceWordSelectionControllerTest, FramesFollowTheSpokenWordAndIgnoreSmallBackwardJitter)
{
    // word 0 from 0 to 500 ms, word 1 from 500 to 1000 ms
    const std::vector<TimedWord> words = {{0, 500}, {500, 1000}};
    struct Frame
    {
        double positionMs;
        bool changed;
        int word;
    };
    struct Case
    {
        const char *name;
        std::vector<Frame> frames;
    };
    // A step back of up to 300 ms from the reference is ignored, and an ignored frame does not
    // lower the reference. After 600, the frame at 450 is ignored, and 200 is then measured from
    // 600: 400 ms back, so it counts as a seek. Measured from 450 it would be only 250. In the
    // second case 700 raises the reference, which makes 350 a seek of 350 ms instead of 250.
    const std::vector<Case> cases = {
        {"600, 450, 200", {{600, true, 1}, {450, false, 1}, {200, true, 0}}},
        {"a same-word frame raises the reference", {{600, true, 1}, {700, false, 1}, {350, true, 0}}},
        {"300 ms back is jitter, 301 ms a seek", {{800, true, 1}, {500, false, 1}, {499, true, 0}}},
        {"forward always applies", {{100, true, 0}, {600, true, 1}, {1500, false, 1}}},
        {"a seek before the first word clears it", {{600, true, 1}, {-50, true, -1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reference position lives in the controller, so each case needs a new one.
        SentenceWordSelectionController fresh;
        for (const Frame &frame : c.frames) {
            SCOPED_TRACE(frame.positionMs);
            // The result says whether the word changed, not whether the frame was accepted: 1500
            // is past the last word's end, keeps word 1 and returns false.
            EXPECT_EQ(fresh.syncPositionFrame(timedWordBegin, timedWordEnd, 0, frame.positionMs, words), frame.changed);
            EXPECT_EQ(fresh.word(), frame.word);
        }
    }
}

TEST(SentenceWordSelectionControllerTest, FramesOfAnotherSentenceOrWhileSuspended)
{
    const std::vector<TimedWord> words = {{0, 500}, {500, 1000}};
    SentenceWordSelectionController controller;
    QSignalSpy changes(&controller, &SentenceWordSelectionController::changed);

    // The frame belongs to sentence 2 while the cursor is on sentence 0. With the optional
    // arguments left out it is dropped, and the sentence does not change.
    EXPECT_FALSE(controller.syncPositionFrame(timedWordBegin, timedWordEnd, 2, 600, words));
    EXPECT_EQ(controller.cursor(), (SentenceWordCursor{0, 0, -1}));
    EXPECT_EQ(changes.count(), 0);

    controller.suspendPositionSync();
    // This frame is for the current sentence and would light word 1, so only the suspension can
    // hold it back.
    EXPECT_FALSE(controller.syncPositionFrame(timedWordBegin, timedWordEnd, 0, 600, words));
    EXPECT_EQ(controller.word(), -1);
    controller.resumePositionSync();

    // Switching on a frame selects the sentence first (one notification),
    // then the word (another).
    EXPECT_TRUE(controller.syncPositionFrame(timedWordBegin, timedWordEnd, 2, 600, words, true, true));
    EXPECT_EQ(controller.cursor(), (SentenceWordCursor{0, 2, 1}));
    EXPECT_EQ(changes.count(), 2);
}

TEST(SentenceWordSelectionControllerTest, MissingTimesAreSkippedOrCountAsZero)
{
    // 450 lies after word 0 ends and before word 2 begins, so the result depends on how the
    // untimed word between them is read.
    const std::vector<TimedWord> words = {{0, 300}, {std::nullopt, std::nullopt}, {600, 900}};
    SentenceWordSelectionController skipping;
    EXPECT_FALSE(skipping.syncPositionFrame(timedWordBegin, timedWordEnd, 0, 450, words));
    EXPECT_EQ(skipping.word(), -1); // the untimed word hides the gap: nothing lit
    SentenceWordSelectionController counting;
    // The sixth argument chooses between skipping untimed words and, when false, reading their
    // missing times as zero.
    EXPECT_TRUE(counting.syncPositionFrame(timedWordBegin, timedWordEnd, 0, 450, words, false));
    EXPECT_EQ(counting.word(), 1); // word 1 counts as 0..0 and is passed, word 2 not begun
}

TEST(SentenceWordSelectionHostTest, ResumesItsControllersSync)
{
    SentenceWordSelectionHost host;
    // Suspends on the controller itself and resumes through the host, which shows that both act on
    // the same controller.
    host.selection().suspendPositionSync();
    host.resumePositionSyncSafe();
    EXPECT_FALSE(host.selection().isPositionSyncSuspended());
}

TEST(SingleLevelSelectionControllerTest, StepsStayInsideTheLengthAndNotifyOnlyChanges)
{
    // The steps share one controller here too, so the index carries over from row to row.
    SingleLevelSelectionController controller;
    QSignalSpy changes(&controller, &SingleLevelSelectionController::changed);
    struct Step
    {
        const char *name;
        std::function<void()> act;
        int index;
        int notified;
    };
    // The length limits next() only. After setLength(0) the index stays at 2, select(9) is
    // accepted, and previous() goes from 9 to 8; it stops only at 0.
    const std::vector<Step> steps = {
        {"previous on the first", [&] { controller.previous(); }, 0, 0},
        {"next without length", [&] { controller.next(); }, 0, 0},
        {"length", [&] { controller.setLength(3); }, 0, 1},
        {"next", [&] { controller.next(); }, 1, 1},
        {"next to the last", [&] { controller.next(); }, 2, 1},
        {"next on the last", [&] { controller.next(); }, 2, 0},
        {"select the same", [&] { controller.select(2); }, 2, 0},
        {"length 0 leaves the index", [&] { controller.setLength(0); }, 2, 1},
        {"select is not bounded", [&] { controller.select(9); }, 9, 1},
        {"previous", [&] { controller.previous(); }, 8, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        changes.clear();
        step.act();
        EXPECT_EQ(controller.index(), step.index);
        EXPECT_EQ(changes.count(), step.notified);
    }
}

} // namespace
} // namespace movra::shared

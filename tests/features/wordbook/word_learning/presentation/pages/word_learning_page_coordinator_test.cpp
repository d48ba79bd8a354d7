// The step axis of the word-learning page without views: which step's
// scope may play, the pager jump, the tab strip's controller and the
// session identity.

#include "features/wordbook/word_learning/presentation/pages/word_learning_page_coordinator.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_tab_controller.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"

#include "shared/selection/single_level_selection_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using Step = WordLearningStep;

// A pager that remembers its jumps.
class RecordingPager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double page MEMBER page)

public:
    // A fraction, as a real pager reports while it is between two pages. The tests set it directly
    // to stand for a swipe.
    double page = 0;
    QList<int> jumps;
    Q_INVOKABLE void jumpTo(const QVariant &index)
    {
        jumps.append(index.toInt());
        page = index.toInt();
    }
};

// The tabs are blank because their number is all these tests need. Without a word id the state has
// no selected word at all, which is different from a word with id 0.
WordLearningState coordinatorStateWithTabs(int count, std::optional<qint64> wordId, qint64 revision)
{
    WordLearningState state;
    for (int i = 0; i < count; ++i)
        state.tabsList.push_back(WordTabBean{});
    if (wordId) {
        BookUnitWordBean word;
        word.autoId = *wordId;
        state.selectWordObject = word;
    }
    state.contentRevision = revision;
    return state;
}

class WordLearningPageCoordinatorTest : public ::testing::Test
{
protected:
    // Holds when the given step's scope can play and all the others cannot. It therefore catches
    // both a former step that still sounds and a new one left silent.
    bool onlyPlaying(Step step) const
    {
        for (const Step each : kWordLearningSteps) {
            if (coordinator.audioScopeFor(each)->canPlay() != (each == step))
                return false;
        }
        return true;
    }

    // The order of these three members matters: the coordinator is built from the two above it and
    // is destroyed first, while both still exist.
    vanto_audio::AudioPlaybackScope::Ptr pageScope = vanto_audio::AudioPlaybackScope::create();
    WordLearningController controller{WordLearningParamsFactory::unit(102, 1025, QStringLiteral("Unit 5"), 1, 0)};
    // The text is the prefix of the session ids checked further down.
    WordLearningPageCoordinator coordinator{pageScope, &controller, QStringLiteral("detail:7")};
};

TEST_F(WordLearningPageCoordinatorTest, OnlyTheCurrentStepsScopePlaysAndTheStepChangesOnlyOnANewStep)
{
    EXPECT_TRUE(onlyPlaying(Step::learn));
    QSignalSpy changes(&coordinator, &WordLearningPageCoordinator::currentStepChanged);
    // The changes column is a running total over one coordinator, so the rows depend on their
    // order. It goes 1, 1, 2, 2, 3: choosing spell again adds nothing, and neither does page 5,
    // which lies past the last index, 4.
    const struct
    {
        const char *name;
        std::function<void()> act;
        Step shown;
        int changes;
    } cases[] = {
        {"selector to spell", [&] { coordinator.selectStep(Step::spell); }, Step::spell, 1},
        {"spell again", [&] { coordinator.selectStep(Step::spell); }, Step::spell, 1},
        {"swipe to write", [&] { coordinator.onStepPageChanged(4); }, Step::write, 2},
        {"swipe past the end", [&] { coordinator.onStepPageChanged(5); }, Step::write, 2},
        {"back to learn", [&] { coordinator.resetStepToLearn(); }, Step::learn, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(coordinator.currentStep(), c.shown);
        EXPECT_TRUE(onlyPlaying(c.shown));
        EXPECT_EQ(changes.size(), c.changes);
    }
    // The page's scope above them all: silenced, no step plays.
    pageScope->setActive(false);
    EXPECT_FALSE(coordinator.audioScopeFor(Step::learn)->canPlay());
}

TEST_F(WordLearningPageCoordinatorTest, TheSelectorJumpsThePagerAndASwipeDoesNot)
{
    RecordingPager pager;
    coordinator.setPager(&pager);
    // Practice has index 2 and the pager stands at 0, so one jump to 2 is expected.
    coordinator.selectStep(Step::practice);
    EXPECT_EQ(pager.jumps, QList<int>{2});
    // The pupil swiped to the read page: the pager is there already.
    pager.page = 1.02;
    // A swipe reports the page it reached. Selecting the same step afterwards finds the pager at
    // 1.02, which rounds to 1, and so asks for no second jump.
    coordinator.onStepPageChanged(1);
    coordinator.selectStep(Step::read);
    EXPECT_EQ(pager.jumps, QList<int>{2});
    EXPECT_EQ(coordinator.currentStep(), Step::read);
    // A pager between two pages stands where it rounds to.
    pager.page = 3.4;
    // 3.4 rounds to 3 while write is 4, so the pager has to jump.
    coordinator.selectStep(Step::write);
    EXPECT_EQ(pager.jumps, (QList<int>{2, 4}));
    // 2.6 rounds to 3, the index of spell, so no jump is due. Cutting off the fraction would give
    // 2 and a needless jump.
    pager.page = 2.6;
    coordinator.selectStep(Step::spell);
    EXPECT_EQ(pager.jumps, (QList<int>{2, 4}));
}

TEST_F(WordLearningPageCoordinatorTest, TheTabControllerFollowsTheTabCountAndTheCursor)
{
    coordinator.attach();
    // With no tabs there is nothing to control, and the controller stays null.
    coordinator.ensureTabs(coordinatorStateWithTabs(0, 11, 1));
    EXPECT_EQ(coordinator.tabController(), nullptr);

    controller.wordSelection().setLength(5);
    controller.wordSelection().select(7); // no range check on the cursor
    coordinator.ensureTabs(coordinatorStateWithTabs(5, 11, 1));
    WordLearningTabController *tabs = coordinator.tabController();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 5);
    // The cursor says 7 but five tabs end at index 4, so the strip is held at its last tab.
    EXPECT_EQ(tabs->currentIndex(), 4);
    // A new word and revision with the same five tabs must keep the very same controller object,
    // hence the comparison of pointers.
    coordinator.ensureTabs(coordinatorStateWithTabs(5, 12, 2));
    EXPECT_EQ(coordinator.tabController(), tabs);

    // Cursor moves move the strip, unless it is moving by itself.
    controller.wordSelection().select(2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    // While the strip reports its own move, the cursor goes to 3 and the strip stays at 2.
    tabs->setChanging(true);
    controller.wordSelection().select(3);
    EXPECT_EQ(tabs->currentIndex(), 2);
    tabs->setChanging(false);

    coordinator.selectWord(1);
    // selectWord has to move both the cursor and the strip.
    EXPECT_EQ(controller.wordSelection().index(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);

    coordinator.ensureTabs(coordinatorStateWithTabs(3, 12, 2));
    // Asked for again instead of reusing the earlier pointer, since a changed tab count may bring
    // a different controller object.
    ASSERT_NE(coordinator.tabController(), nullptr);
    EXPECT_EQ(coordinator.tabController()->count(), 3);
}

TEST_F(WordLearningPageCoordinatorTest, SessionsCarryTheScopeTheWordAndTheRevision)
{
    // The revision is part of the id, so reloading word 1532 ends one session and begins another.
    // A state without a word uses -1 in the word's place.
    const struct
    {
        const char *name;
        std::optional<qint64> word;
        qint64 revision;
        QString id;
    } cases[] = {
        {"a word", 1532, 3, QStringLiteral("detail:7:word:1532:revision:3")},
        {"the same word reloaded", 1532, 4, QStringLiteral("detail:7:word:1532:revision:4")},
        {"no word", std::nullopt, 2, QStringLiteral("detail:7:word:-1:revision:2")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coordinator.sessionFor(coordinatorStateWithTabs(1, c.word, c.revision)).id(), c.id);
    }
}

TEST_F(WordLearningPageCoordinatorTest, DisposeEndsEveryStepScopeAndLeavesTheCursor)
{
    coordinator.attach();
    controller.wordSelection().setLength(3);
    coordinator.ensureTabs(coordinatorStateWithTabs(3, 11, 1));
    coordinator.dispose();
    for (const Step step : kWordLearningSteps) {
        // The scopes can still be asked for after dispose, but they are finished and refuse to
        // play.
        EXPECT_TRUE(coordinator.audioScopeFor(step)->isDisposed());
        EXPECT_FALSE(coordinator.audioScopeFor(step)->canPlay());
    }
    EXPECT_EQ(coordinator.tabController(), nullptr);
    // A late tap after dispose is ignored, and the step stays on learn.
    coordinator.selectStep(Step::read);
    EXPECT_EQ(coordinator.currentStep(), Step::learn);
    controller.wordSelection().select(2); // no listener left
    // Disposing twice has to be harmless.
    coordinator.dispose();
}

} // namespace
} // namespace movra::features::wordbook

#include "word_learning_page_coordinator_test.moc"

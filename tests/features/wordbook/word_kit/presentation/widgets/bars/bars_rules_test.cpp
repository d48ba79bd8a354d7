/*
 * Checks the rules behind the bars without building a view: how a number maps to the look of a
 * choice option and whether it takes a tap, and how the tabs state manages its controller. A
 * rebuild takes the tab count and the owner's index; the same count keeps the controller, while a
 * different one replaces it and raises the generation.
 */
#include "features/wordbook/word_kit/presentation/widgets/bars/choice_option_rules.h"
#include "features/wordbook/word_kit/presentation/widgets/bars/spell_left_nav_item.h"
#include "features/wordbook/word_kit/presentation/widgets/bars/subsection_tabs_state.h"

#include "shared/widgets/tab_controller.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QEvent>


#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

// Without the lock each listed state takes a tap; with it only 0 does. Numbers such as 7 and -1
// look neutral but still count as answered, so the look cannot be used to decide on taps.
TEST(ChoiceOptionRules, StatesAndTheAnswerLock)
{
    const struct
    {
        int state;
        bool lock;
        ChoiceOptionState shown;
        bool takesTap;
    } cases[] = {
        {0, false, ChoiceOptionState::neutral, true}, {0, true, ChoiceOptionState::neutral, true},
        {1, false, ChoiceOptionState::right, true},   {1, true, ChoiceOptionState::right, false},
        {2, false, ChoiceOptionState::wrong, true},   {2, true, ChoiceOptionState::wrong, false},
        {7, false, ChoiceOptionState::neutral, true}, {7, true, ChoiceOptionState::neutral, false},
        {-1, true, ChoiceOptionState::neutral, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(choiceOptionStateOf(c.state), c.shown) << c.state;
        EXPECT_EQ(choiceOptionTakesTap(c.state, c.lock), c.takesTap) << c.state << " lock " << c.lock;
    }
}

TEST(SubsectionTabsState, ClampsAndTheOwnersIndexWinsAtEveryRebuild)
{
    SubsectionTabsState state;
    state.rebuild(3, 5);
    ASSERT_NE(state.controller(), nullptr);
    EXPECT_EQ(state.controller()->index(), 2) << "5 of three clamps to the third";
    EXPECT_EQ(state.generation(), 1);

    // A tap the owner does not adopt is undone by the next rebuild.
    state.controller()->select(0);
    state.rebuild(3, 5);
    EXPECT_EQ(state.controller()->index(), 2);
    EXPECT_TRUE(state.controller()->animated());
    EXPECT_EQ(state.generation(), 1) << "same count, same controller";

    // A guarded pointer turns null when its object is destroyed, so it can still be tested
    // afterwards.
    QPointer<shared::TabController> old = state.controller();
    state.rebuild(2, 2);
    EXPECT_NE(state.controller(), old.data());
    EXPECT_EQ(state.controller()->index(), 1);
    EXPECT_EQ(state.controller()->length(), 2);
    EXPECT_EQ(state.generation(), 2);
    // Delivers the deferred deletion by hand, since no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "the old controller goes";

    // -1 clamps up to the first tab, while a count of 0 leaves no controller at all, so users of
    // controller() must allow for null.
    state.rebuild(2, -1);
    EXPECT_EQ(state.controller()->index(), 0);
    state.rebuild(0, 0);
    EXPECT_EQ(state.controller(), nullptr);
}

} // namespace
} // namespace movra::features::wordbook

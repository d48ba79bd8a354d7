/*
 * Checks the rules behind the bars as plain tables of inputs and expected results, with no window
 * or QML engine. Stars come first, alone and then derived from a score together with its band.
 * After that come the reached flags of the step strip, the label, enabled state and action of the
 * two navigation buttons, and the steps on which the tabs hide the word.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_bar_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_score_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace movra::features::wordbook {
namespace {

// "F", "H" and "E" per star.
std::string starPattern(double stars)
{
    // One letter is added per returned kind, so comparing the string also checks that exactly five
    // stars come back.
    std::string pattern;
    for (const WordLearningStarKind kind : wordLearningStarKinds(stars))
        pattern += kind == WordLearningStarKind::full ? 'F' : kind == WordLearningStarKind::half ? 'H' : 'E';
    return pattern;
}

TEST(WordLearningScoreRulesTest, StarsShowAHalfFromAFractionOfOneHalf)
{
    // Values outside the range are clamped: 7 fills all five stars and -1 fills none. 4.99 is not
    // rounded up; its fraction is over one half, so the fifth star is a half.
    const struct
    {
        double stars;
        const char *pattern;
    } cases[] = {
        {3.5, "FFFHE"}, {3.49, "FFFEE"}, {5, "FFFFF"}, {0, "EEEEE"}, {0.5, "HEEEE"}, {4.99, "FFFFH"},
        {0.49, "EEEEE"}, {7, "FFFFF"}, {-1, "EEEEE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(starPattern(c.stars), c.pattern) << c.stars;
}

TEST(WordLearningScoreRulesTest, AScoreGivesFivePerHundredStarsAndItsBand)
{
    // Stars are the score divided by 20, held at 5 for a score of 120. A score of 69 gives 3.45
    // and no half star, while 70 gives 3.5 and one half. The bands change just above 60 and 80: 60
    // is low, 61 and 80 are medium, 81 is high.
    const struct
    {
        int score;
        double stars;
        const char *pattern;
        WordLearningScoreBand band;
    } cases[] = {
        {100, 5, "FFFFF", WordLearningScoreBand::high},
        {81, 4.05, "FFFFE", WordLearningScoreBand::high},
        {80, 4, "FFFFE", WordLearningScoreBand::medium},
        {70, 3.5, "FFFHE", WordLearningScoreBand::medium},
        {69, 3.45, "FFFEE", WordLearningScoreBand::medium},
        {61, 3.05, "FFFEE", WordLearningScoreBand::medium},
        {60, 3, "FFFEE", WordLearningScoreBand::low},
        {10, 0.5, "HEEEE", WordLearningScoreBand::low},
        {0, 0, "EEEEE", WordLearningScoreBand::low},
        {120, 5, "FFFFF", WordLearningScoreBand::high},
    };
    for (const auto &c : cases) {
        // Values such as 4.05 have no exact binary form, so the comparison allows for rounding in
        // the last places.
        EXPECT_DOUBLE_EQ(wordLearningStarsForScore(c.score), c.stars) << c.score;
        EXPECT_EQ(starPattern(wordLearningStarsForScore(c.score)), c.pattern) << c.score;
        EXPECT_EQ(wordLearningScoreBand(c.score), c.band) << c.score;
    }
}

TEST(WordLearningBarRulesTest, StepItemsAreReachedUpToTheCurrentStep)
{
    using F = WordLearningStepItemFlags;
    // reached, hasLeft, hasRight, leftReached, rightReached
    const struct
    {
        // With five steps, index 0 has no left connector and index 4 no right one. The right side
        // counts as reached only when the current step lies beyond the item: item 2 with current 2
        // is reached on its left but not on its right. Item 0 reports its left side as reached
        // although it has no connector there.
        int index;
        int current;
        F flags;
    } cases[] = {
        {0, 0, {true, false, true, true, false}},
        {1, 0, {false, true, true, false, false}},
        {4, 0, {false, true, false, false, false}},
        {1, 2, {true, true, true, true, true}},
        {2, 2, {true, true, true, true, false}},
        {3, 2, {false, true, true, false, false}},
        {0, 4, {true, false, true, true, true}},
        {3, 4, {true, true, true, true, true}},
        {4, 4, {true, true, false, true, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordLearningStepItemFlags(c.index, c.current, 5), c.flags) << c.index << " of current " << c.current;
}

TEST(WordLearningBarRulesTest, NavigationWalksTheStepsFirstOnlyInAfterStepsMode)
{
    using A = WordLearningNavAction;
    // Without stepwise the step is ignored, so currentStep 2 still gives two word buttons. With
    // it, the previous button moves by step except on step 0, and the next button moves by step
    // until step 4. There each becomes a word button, enabled by hasPrevious or hasNext.
    const struct
    {
        const char *name;
        // The last row switches both step actions off. The buttons keep their step labels and stay
        // enabled, but their actions fall back to the word moves, even with no word on either
        // side.
        WordLearningNavInputs inputs;
        WordLearningNavButtonState previous;
        WordLearningNavButtonState next;
    } cases[] = {
        {"immediate, first word", {.hasPrevious = false, .hasNext = true, .stepwise = false, .currentStep = 2},
         {"上一词", false, A::previousWord}, {"下一词", true, A::nextWord}},
        {"immediate, last word", {.hasPrevious = true, .hasNext = false, .stepwise = false, .currentStep = 0},
         {"上一词", true, A::previousWord}, {"下一词", false, A::nextWord}},
        {"after steps, 学 of the first word", {.hasPrevious = false, .hasNext = true, .stepwise = true, .currentStep = 0},
         {"上一词", false, A::previousWord}, {"下一步", true, A::nextStep}},
        {"after steps, 读 of the first word", {.hasPrevious = false, .hasNext = true, .stepwise = true, .currentStep = 1},
         {"上一步", true, A::previousStep}, {"下一步", true, A::nextStep}},
        {"after steps, 写 of the last word", {.hasPrevious = true, .hasNext = false, .stepwise = true, .currentStep = 4},
         {"上一步", true, A::previousStep}, {"下一词", false, A::nextWord}},
        {"after steps, 写 with a next word", {.hasPrevious = false, .hasNext = true, .stepwise = true, .currentStep = 4},
         {"上一步", true, A::previousStep}, {"下一词", true, A::nextWord}},
        {"after steps without step actions",
         {.hasPrevious = false, .hasNext = false, .stepwise = true, .currentStep = 2, .hasPreviousStepAction = false,
          .hasNextStepAction = false},
         {"上一步", true, A::previousWord}, {"下一步", true, A::nextWord}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(wordLearningPreviousButton(c.inputs), c.previous) << c.name;
        EXPECT_EQ(wordLearningNextButton(c.inputs), c.next) << c.name;
    }
}

TEST(WordLearningBarRulesTest, TabsCoverTheWordOnPractiseSpellAndWrite)
{
    // Indexed by step: 0 and 1 show the word, 2 to 4 hide it.
    const bool covered[] = {false, false, true, true, true};
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(wordLearningTabsHideCurrentWord(step), covered[step]) << step;
}

} // namespace
} // namespace movra::features::wordbook

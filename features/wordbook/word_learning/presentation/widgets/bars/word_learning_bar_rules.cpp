/*
 * Pure functions that turn indexes and flags into display states; they keep nothing between calls,
 * so equal inputs give equal answers. The two button functions mirror each other: a stepwise word
 * offers a step button until it reaches its end step, and there, or when not stepwise, the button
 * moves between words and is enabled by hasPrevious or hasNext.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_bar_rules.h"

#include "features/wordbook/word_learning/data/word_learning_step.h"

namespace movra::features::wordbook {

WordLearningStepItemFlags wordLearningStepItemFlags(int index, int current, int count)
{
    // Both items beside a connector agree on it: with current 2, item 1 has its right connector
    // reached (1 < 2) and item 2 its left one (2 <= 2).
    return {.reached = index <= current,
            .hasLeftConnector = index > 0,
            .hasRightConnector = index < count - 1,
            .leftConnectorReached = index <= current,
            .rightConnectorReached = index < current};
}

WordLearningNavButtonState wordLearningPreviousButton(const WordLearningNavInputs &inputs)
{
    if (inputs.stepwise && inputs.currentStep != 0)
        return {.label = QStringLiteral("上一步"),
                .enabled = true,
                .action = inputs.hasPreviousStepAction ? WordLearningNavAction::previousStep
                                                       : WordLearningNavAction::previousWord};
    return {.label = QStringLiteral("上一词"), .enabled = inputs.hasPrevious, .action = WordLearningNavAction::previousWord};
}

WordLearningNavButtonState wordLearningNextButton(const WordLearningNavInputs &inputs)
{
    // With stepCount 5, steps 0 to 3 give the step button; step 4 gives 4 + 1 == 5 and so the word
    // button.
    if (inputs.stepwise && inputs.currentStep + 1 != inputs.stepCount)
        return {.label = QStringLiteral("下一步"),
                .enabled = true,
                .action = inputs.hasNextStepAction ? WordLearningNavAction::nextStep : WordLearningNavAction::nextWord};
    return {.label = QStringLiteral("下一词"), .enabled = inputs.hasNext, .action = WordLearningNavAction::nextWord};
}

bool wordLearningTabsHideCurrentWord(int step)
{
    return step == int(WordLearningStep::practice) || step == int(WordLearningStep::spell)
           || step == int(WordLearningStep::write);
}

} // namespace movra::features::wordbook

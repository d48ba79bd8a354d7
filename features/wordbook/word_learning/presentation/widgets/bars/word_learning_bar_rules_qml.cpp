/*
 * Adapts the typed bar and score rules to the maps, numbers and strings that QML can read. A
 * button call unpacks its input map into WordLearningNavInputs, runs the matching rule and packs
 * the answer into a new map. The decisions stay in the rule functions, so this layer converts and
 * holds no state.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_bar_rules_qml.h"

#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_bar_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_score_rules.h"

namespace movra::features::wordbook {

namespace {

// A missing key yields an invalid QVariant, so hasPrevious, hasNext and stepwise become false and
// currentStep becomes 0. The other three name their fallback here, and these must stay equal to
// the defaults in WordLearningNavInputs: 5 steps and both step actions present. A learnMode other
// than 0 counts as stepwise.
WordLearningNavInputs wordLearningNavInputsOf(const QVariantMap &inputs)
{
    return {.hasPrevious = inputs.value(QStringLiteral("hasPrevious")).toBool(),
            .hasNext = inputs.value(QStringLiteral("hasNext")).toBool(),
            .stepwise = inputs.value(QStringLiteral("learnMode")).toInt() != 0,
            .currentStep = inputs.value(QStringLiteral("currentStep")).toInt(),
            .stepCount = inputs.value(QStringLiteral("stepCount"), 5).toInt(),
            .hasPreviousStepAction = inputs.value(QStringLiteral("hasPreviousStepAction"), true).toBool(),
            .hasNextStepAction = inputs.value(QStringLiteral("hasNextStepAction"), true).toBool()};
}

// These strings are what the views compare against, so renaming an enumerator must not change
// them.
QString wordLearningNavActionName(WordLearningNavAction action)
{
    switch (action) {
    case WordLearningNavAction::previousWord: return QStringLiteral("previousWord");
    case WordLearningNavAction::nextWord: return QStringLiteral("nextWord");
    case WordLearningNavAction::previousStep: return QStringLiteral("previousStep");
    case WordLearningNavAction::nextStep: return QStringLiteral("nextStep");
    }
    // Reached just for a value that matches no enumerator; the switch has no default label, which
    // lets compilers warn when a new action is not handled.
    return {};
}

QVariantMap wordLearningNavButtonMap(const WordLearningNavButtonState &button)
{
    return {{QStringLiteral("label"), button.label},
            {QStringLiteral("enabled"), button.enabled},
            {QStringLiteral("action"), wordLearningNavActionName(button.action)}};
}

} // namespace

QVariantMap WordLearningBarRules::stepItem(int index, int current, int count) const
{
    const WordLearningStepItemFlags flags = wordLearningStepItemFlags(index, current, count);
    return {{QStringLiteral("reached"), flags.reached},
            {QStringLiteral("hasLeftConnector"), flags.hasLeftConnector},
            {QStringLiteral("hasRightConnector"), flags.hasRightConnector},
            {QStringLiteral("leftConnectorReached"), flags.leftConnectorReached},
            {QStringLiteral("rightConnectorReached"), flags.rightConnectorReached}};
}

QVariantMap WordLearningBarRules::previousButton(const QVariantMap &inputs) const
{
    return wordLearningNavButtonMap(wordLearningPreviousButton(wordLearningNavInputsOf(inputs)));
}

QVariantMap WordLearningBarRules::nextButton(const QVariantMap &inputs) const
{
    return wordLearningNavButtonMap(wordLearningNextButton(wordLearningNavInputsOf(inputs)));
}

bool WordLearningBarRules::hidesCurrentWord(int step) const
{
    return wordLearningTabsHideCurrentWord(step);
}

int WordLearningBarRules::scoreBand(int score) const
{
    // The number is the enumerator's position (high 0, medium 1, low 2), so reordering the enum
    // changes what the views receive.
    return int(wordLearningScoreBand(score));
}

double WordLearningBarRules::starsForScore(int score) const
{
    return wordLearningStarsForScore(score);
}

QStringList WordLearningBarRules::starKinds(double stars) const
{
    QStringList kinds;
    // The list keeps the array's order, left to right: 3.5 stars gives full, full, full, half,
    // empty.
    for (const WordLearningStarKind kind : wordLearningStarKinds(stars))
        kinds << (kind == WordLearningStarKind::full   ? QStringLiteral("full")
                  : kind == WordLearningStarKind::half ? QStringLiteral("half")
                                                       : QStringLiteral("empty"));
    return kinds;
}

} // namespace movra::features::wordbook

#include "moc_word_learning_bar_rules_qml.cpp"

#pragma once

// The bars' rules for the views (word_learning_bar_rules.h and
// word_learning_score_rules.h), as the singleton WordLearningBarRules.

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordLearningBarRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // { reached, hasLeftConnector, hasRightConnector, leftConnectorReached,
    // rightConnectorReached }
    Q_INVOKABLE QVariantMap stepItem(int index, int current, int count) const;

    // inputs: { hasPrevious, hasNext, learnMode (0 immediate, 1 afterSteps),
    // currentStep, stepCount, hasPreviousStepAction, hasNextStepAction };
    // the answer: { label, enabled, action: "previousWord", "nextWord",
    // "previousStep" or "nextStep" }.
    Q_INVOKABLE QVariantMap previousButton(const QVariantMap &inputs) const;
    Q_INVOKABLE QVariantMap nextButton(const QVariantMap &inputs) const;

    Q_INVOKABLE bool hidesCurrentWord(int step) const;

    // 0 high (81 and above), 1 medium (61 to 80), 2 low.
    Q_INVOKABLE int scoreBand(int score) const;
    Q_INVOKABLE double starsForScore(int score) const;
    // Five of "full", "half" and "empty".
    Q_INVOKABLE QStringList starKinds(double stars) const;
};

} // namespace movra::features::wordbook

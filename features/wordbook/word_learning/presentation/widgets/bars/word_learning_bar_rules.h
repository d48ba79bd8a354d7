#pragma once

// The rules of the word-learning page's bars: which circles and connectors
// of the step selector are reached, what the two buttons of the bottom
// navigation read and do, and when the word tabs cover the current word.

#include <QString>

namespace movra::features::wordbook {

struct WordLearningStepItemFlags
{
    bool reached = false;
    bool hasLeftConnector = false;
    bool hasRightConnector = false;
    bool leftConnectorReached = false;
    bool rightConnectorReached = false;

    bool operator==(const WordLearningStepItemFlags &) const = default;
};

// Item `index` of `count` with step `current` shown.
WordLearningStepItemFlags wordLearningStepItemFlags(int index, int current, int count);

enum class WordLearningNavAction { previousWord, nextWord, previousStep, nextStep };

struct WordLearningNavButtonState
{
    QString label;
    bool enabled = false;
    WordLearningNavAction action = WordLearningNavAction::previousWord;

    bool operator==(const WordLearningNavButtonState &) const = default;
};

struct WordLearningNavInputs
{
    bool hasPrevious = false;
    bool hasNext = false;
    // Not immediate: the buttons walk the current word's steps first.
    bool stepwise = false;
    int currentStep = 0;
    int stepCount = 5;
    // Without a step action a stepwise button falls back to the word's.
    bool hasPreviousStepAction = true;
    bool hasNextStepAction = true;
};

// "上一步" (always enabled) when stepwise and not on the first step,
// otherwise "上一词", enabled when a previous word exists.
WordLearningNavButtonState wordLearningPreviousButton(const WordLearningNavInputs &inputs);
// "下一步" (always enabled) when stepwise and not on the last step,
// otherwise "下一词", enabled when a next word exists.
WordLearningNavButtonState wordLearningNextButton(const WordLearningNavInputs &inputs);

// The tabs cover the current word on practise, spell and write (steps 2 to
// 4 of learn, read, practice, spell, write).
bool wordLearningTabsHideCurrentWord(int step);

} // namespace movra::features::wordbook

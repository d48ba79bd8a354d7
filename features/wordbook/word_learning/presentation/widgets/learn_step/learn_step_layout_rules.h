#pragma once

// What the learn step shows around its study content: the portrait
// sentence-and-scene section, the landscape media pane and the study-type
// toggle's options.

#include "features/wordbook/word_learning/data/word_learning_state.h"

namespace movra::features::wordbook {

// Under the study content in portrait.
enum class SentenceScenarioLayout { hidden, sentenceOnly, scenarioOnly, combined };

// Portrait follows the word's display type and the showVideo setting.
SentenceScenarioLayout sentenceScenarioLayout(WordSentencesShowType type, bool showVideo);

// The landscape media pane, from the word's own data.
struct LearnLandscapeMedia
{
    bool picture = false;
    bool scenario = false;
    bool sentences = false;

    bool operator==(const LearnLandscapeMedia &) const = default;
};

LearnLandscapeMedia learnLandscapeMedia(const BookUnitWordBean &word, bool showVideo);

// The study-type toggle's options; the current mode stays available.
bool learnSyllableStudyAvailable(const BookUnitWordBean &word, StudyMode current);
bool learnPhonicsStudyAvailable(const BookUnitWordBean &word, StudyMode current);

} // namespace movra::features::wordbook

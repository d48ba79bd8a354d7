/*
 * Chooses the kind of study content from the study mode and the word's data, then the matching
 * split from the accent. resolveStudyContent returns its own copy of the split, while
 * accentSyllableSplit returns a reference into the word and must not outlive it.
 */
#include "features/wordbook/word_learning/data/study_content_resolver.h"

namespace movra::features::wordbook {

namespace {

// Returns one of the two references, so both arguments must be objects that outlive the call. When
// both are absent the result is `other`, an empty optional.
const std::optional<BookUnitWordsSyllableDataBean> &studyContentPreferred(
    const std::optional<BookUnitWordsSyllableDataBean> &preferred,
    const std::optional<BookUnitWordsSyllableDataBean> &other)
{
    return preferred ? preferred : other;
}

} // namespace

StudyContent resolveStudyContent(const WordLearningState &state)
{
    if (!state.selectWordObject)
        return {};
    const BookUnitWordBean &word = *state.selectWordObject;
    StudyContentKind kind = StudyContentKind::wholeWord;
    switch (state.studyMode) {
    // A mode set outright is not checked against the word's data, so the kind can come back with
    // an absent split.
    case StudyMode::phonics:
        kind = StudyContentKind::phonics;
        break;
    case StudyMode::syllable:
        kind = StudyContentKind::syllable;
        break;
    case StudyMode::automatic: {
        const bool hasSyllables = word.enSyllableSplitData && word.enSyllableSplitData->letterSplitDataList &&
                                  !word.enSyllableSplitData->letterSplitDataList->empty();
        // The whole-word test comes first: a word with one syllable and no letter group stays
        // whole although hasSyllables is true. One syllable with a group gives syllable, and no
        // syllables with a group gives phonics.
        kind = state.commonStudyShow() ? StudyContentKind::wholeWord
               : hasSyllables          ? StudyContentKind::syllable
                                       : StudyContentKind::phonics;
        break;
    }
    }
    const bool us = state.audioType() == WordAudioType::us;
    switch (kind) {
    case StudyContentKind::wholeWord:
        return {kind, std::nullopt};
    case StudyContentKind::syllable:
        return {kind, accentSyllableSplit(word, state.audioType())};
    case StudyContentKind::phonics:
        break;
    }
    return {kind, us ? studyContentPreferred(word.syllableSplitPhonicsData, word.enSyllableSplitPhonicsData)
                     : studyContentPreferred(word.enSyllableSplitPhonicsData, word.syllableSplitPhonicsData)};
}

const std::optional<BookUnitWordsSyllableDataBean> &accentSyllableSplit(const BookUnitWordBean &word,
                                                                         WordAudioType accent)
{
    return accent == WordAudioType::us ? studyContentPreferred(word.syllableSplitData, word.enSyllableSplitData)
                                       : studyContentPreferred(word.enSyllableSplitData, word.syllableSplitData);
}

} // namespace movra::features::wordbook

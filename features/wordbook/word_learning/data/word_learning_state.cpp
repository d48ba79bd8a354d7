/*
 * Derives values for the word-learning page from the selected word and the accent, on each call
 * rather than from a cache. Without a selected word the getters return their empty value: none, an
 * empty list or text, false or 0.
 */
#include "features/wordbook/word_learning/data/word_learning_state.h"

namespace movra::features::wordbook {

const std::optional<std::vector<DialogueContentBean>> &WordLearningState::sentencesList() const
{
    // The getter returns a reference, so the empty case needs an object that outlives the call.
    static const std::optional<std::vector<DialogueContentBean>> none;
    return selectWordObject ? selectWordObject->bookWordsSentencesDataList : none;
}

QStringList WordLearningState::translations() const
{
    if (!selectWordObject)
        return {};
    return selectWordObject->wordBookTranslateList.value_or(QStringList{});
}

QString WordLearningState::wordAudioUrl() const
{
    if (!selectWordObject)
        return {};
    return selectVoice(audioType_, selectWordObject->wordVoiceEn, selectWordObject->wordVoiceUs);
}

QString WordLearningState::phonetic() const
{
    if (!selectWordObject)
        return {};
    return selectVoice(audioType_, selectWordObject->wordSymbolEn, selectWordObject->wordSymbolUs);
}

bool WordLearningState::commonStudyShow() const
{
    if (!selectWordObject)
        return false;
    const auto &syllables = selectWordObject->enSyllableSplitData;
    const std::size_t syllableCount =
        syllables && syllables->letterSplitDataList ? syllables->letterSplitDataList->size() : 0;
    const auto &phonics = selectWordObject->phonicsSplitData;
    const std::size_t groupCount = phonics && phonics->letterSplitDataList ? phonics->letterSplitDataList->size() : 0;
    // No split data at all counts as 0 and 0 and gives true; one syllable with two groups gives
    // false. The syllables come from enSyllableSplitData whatever the accent.
    return syllableCount <= 1 && groupCount == 0;
}

qint64 WordLearningState::selectedWordId() const
{
    // A selected word without an id also gives 0.
    return selectWordObject ? selectWordObject->autoId.value_or(0) : 0;
}

} // namespace movra::features::wordbook

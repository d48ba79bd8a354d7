/*
 * Maps an item type and index of a dictionary entry to the addresses and speed to play. Headword
 * and exam items fill the fixed address, while sentences, inflected forms, phrases and derived
 * words fill an American and British pair for a later choice. Lookups go through a bounds-checked
 * helper, so a missing list or position leaves the addresses empty instead of failing.
 */
#include "features/wordbook/word_elaboration/data/word_elaboration_audio.h"

namespace movra::features::wordbook::word_elaboration {

namespace {

template <class T>
const T *elaborationItemAt(const std::optional<std::vector<T>> &list, int index)
{
    // With three elements, indexes 0 to 2 pass; 3 and -1 give null.
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return nullptr;
    // Points into the entry's own list, so it must not outlive the entry.
    return &(*list)[static_cast<std::size_t>(index)];
}

QString elaborationAddress(const std::optional<QString> &address)
{
    return address.value_or(QString());
}

template <class T>
void elaborationSettingVoice(WordElaborationAudioItem &item, const T *source)
{
    // Set before the null check, so an item without a source still counts as setting-voice, just
    // with empty addresses.
    item.settingVoice = true;
    if (source) {
        item.american = elaborationAddress(source->wordVoiceUs);
        item.british = elaborationAddress(source->wordVoiceEn);
    }
}

} // namespace

WordElaborationAudioItem elaborationAudioItem(const WordDictionaryDetailBean &entry, WordElaborationAudioType type,
                                              int index, const WordExamTabBean *shownExamTab)
{
    using Type = WordElaborationAudioType;
    // The index is kept as given even when it is outside the list.
    WordElaborationAudioItem item{.type = type, .index = index, .speed = 1.0};
    switch (type) {
    case Type::none:
        // A fresh item drops the index and speed set above, leaving -1 and no speed.
        return WordElaborationAudioItem{};
    case Type::wordBritish:
        // A headword has one recording per accent, so the caller's index is ignored.
        item.index = 0;
        item.address = elaborationAddress(entry.wordVoiceEn);
        break;
    case Type::wordAmerican:
        item.index = 0;
        item.address = elaborationAddress(entry.wordVoiceUs);
        break;
    case Type::sentenceNormal:
    case Type::sentenceSlow: {
        item.settingVoice = true;
        // The sentence's voice fields have other names than those the shared helper reads, so they
        // are copied here.
        if (const WordSentenceBean *sentence = elaborationItemAt(entry.sentencesData, index)) {
            item.american = elaborationAddress(sentence->wordRelatedSentencesVoiceUs);
            item.british = elaborationAddress(sentence->wordRelatedSentencesVoiceEn);
        }
        if (type == Type::sentenceSlow)
            item.speed = 0.5;
        break;
    }
    case Type::tenseWord:
        elaborationSettingVoice(item, elaborationItemAt(entry.tensesData, index));
        break;
    case Type::phrase:
        elaborationSettingVoice(item, elaborationItemAt(entry.phrasesData, index));
        break;
    case Type::derivativeWord:
        elaborationSettingVoice(item, elaborationItemAt(entry.derivativesData, index));
        break;
    case Type::examExample:
        if (!shownExamTab)
            break;
        // As the exam section shows it: a "book" tab without passages shows its sentences.
        if (shownExamTab->type == QLatin1String("book") && shownExamTab->bookList
            && !shownExamTab->bookList->empty()) {
            // An index past the passages leaves the address empty; it does not fall back to the
            // sentences.
            if (const WordExamBookBean *passage = elaborationItemAt(shownExamTab->bookList, index))
                item.address = elaborationAddress(passage->audioUrl);
        } else if (shownExamTab->studyBean) {
            if (const WordExamSense *sense = elaborationItemAt(shownExamTab->studyBean->examSenseList, index))
                item.address = elaborationAddress(sense->voiceUrl);
        }
        break;
    }
    return item;
}

} // namespace movra::features::wordbook::word_elaboration

/*
 * Turns a chapter reply into the player's starting state. Each sentence passes through the word
 * merge in chapter order, and missing chapter fields are replaced by plain defaults. The chapter
 * that was passed in stays unchanged.
 */
#include "features/sentence/data/outside_reading_load.h"

#include "shared/models/sentence_word_merge.h"

namespace movra::features::sentence {

BookCatalogueSentenceBean mergeSentence(const BookCatalogueSentenceBean &sentence)
{
    auto words = shared::mergeGrammarBackground(
        sentence.textList.value_or(std::vector<shared::SentenceTextWordBean>{}), sentence.grammarList);
    // Missing and empty timings both skip this step, so the words stay as the grammar merge left
    // them.
    if (sentence.sentenceWordsTimeData && !sentence.sentenceWordsTimeData->empty())
        words = shared::mergeWordsTimeData(*sentence.sentenceWordsTimeData, words);
    // Work on a copy so that the other fields carry over. textList is set even when the reply had
    // none.
    BookCatalogueSentenceBean merged = sentence;
    merged.textList = std::move(words);
    return merged;
}

OutsideReadingSessionState buildOutsideReading(const BookCatalogueBean &chapter)
{
    OutsideReadingSessionState state;
    if (chapter.sentenceDtoList) {
        state.sentences.reserve(chapter.sentenceDtoList->size());
        for (const auto &sentence : *chapter.sentenceDtoList)
            state.sentences.push_back(mergeSentence(sentence));
    }
    // -1 keeps a missing grammarStatus apart from a 0 in the reply. Media type, picture count and
    // duration have no such mark: missing and 0 both give 0.
    state.grammarStatus = chapter.grammarStatus.value_or(-1);
    state.mediaUrl = chapter.mediaUrl.value_or(QString());
    state.mediaType = chapter.mediaType.value_or(0);
    state.mediaImage = chapter.mediaImage.value_or(QString());
    state.imgCount = chapter.imgCount.value_or(0);
    state.duration = chapter.duration.value_or(0);
    state.catalogueName = chapter.catalogueName.value_or(QString());
    return state;
}

} // namespace movra::features::sentence

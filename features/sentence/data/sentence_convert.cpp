/*
 * Copies sentences field by field between the record types of the two sources and the tabs. Unit
 * sentences can go to any of the three targets, chapter sentences to the scene record. Where a
 * unit sentence's words may come from either of its two lists, unitSentenceWords makes the choice,
 * so the chapter and scene records agree. Inputs are left unchanged.
 */
#include "features/sentence/data/sentence_convert.h"

namespace movra::features::sentence {

using shared::SentenceTextWordBean;
using shared::UnitSentenceInfoBean;

// Joins the pages in their given order; the result no longer shows where a page ends. With 2
// blanked and 5 plain sentences on page one, and an empty blanked list and 3 plain ones on page
// two, it returns 2 + 3 = 5.
std::vector<UnitSentenceInfoBean> flattenUnitPages(const std::vector<UnitPageAllInfoBean> &pages)
{
    std::vector<UnitSentenceInfoBean> sentences;
    for (const auto &page : pages) {
        // Both branches are fields of the same type, so this binds a reference to one of them and
        // copies no list.
        const auto &taken = page.sentenceDigWordsList && !page.sentenceDigWordsList->empty()
                                ? page.sentenceDigWordsList
                                : page.sentenceList;
        // A page with neither list adds nothing and does not stop the loop.
        if (taken)
            sentences.insert(sentences.end(), taken->begin(), taken->end());
    }
    return sentences;
}

std::vector<SentenceTextWordBean> unitSentenceWords(const UnitSentenceInfoBean &sentence)
{
    // An empty wordList counts as missing; testing only for its presence would hide a filled
    // textList.
    if (sentence.wordList && !sentence.wordList->empty())
        return *sentence.wordList;
    return sentence.textList.value_or(std::vector<SentenceTextWordBean>{});
}

BookCatalogueSentenceBean toBookCatalogueSentenceFromUnit(const UnitSentenceInfoBean &sentence)
{
    BookCatalogueSentenceBean out;
    // Missing grammar becomes an empty list, while the optional texts and times below are copied
    // as they are.
    out.grammarList = sentence.grammarList.value_or(std::vector<shared::UnitSentenceGrammarInfoBean>{});
    out.sentenceCn = sentence.nameCn;
    out.sentenceEn = sentence.nameEn;
    out.sentenceId = sentence.sentenceId;
    out.sentenceWordsTime = sentence.sentenceWordsTime;
    out.sentenceWordsTimeData = sentence.sentenceWordsTimeData;
    out.startMillisecond = sentence.startMillisecond;
    out.startTime = sentence.startTime;
    out.textList = unitSentenceWords(sentence);
    return out;
}

ReadBookSentenceDigWordsBean toDigWordsFromUnit(const UnitSentenceInfoBean &sentence)
{
    ReadBookSentenceDigWordsBean out;
    // The target has no separate source for autoId: it takes the sentence's own id, as in both
    // scene conversions.
    out.autoId = sentence.sentenceId;
    out.sentenceCn = sentence.nameCn;
    out.sentenceEn = sentence.nameEn;
    out.sentenceWordsTime = sentence.sentenceWordsTime;
    out.startMillisecond = sentence.startMillisecond;
    out.startTime = sentence.startTime;
    out.digWordsList = sentence.digWordsList;
    // A missing wordList becomes an empty one, even if textList has words.
    out.wordList = sentence.wordList.value_or(std::vector<SentenceTextWordBean>{});
    return out;
}

ai_speaking_detail::SceneBookSentenceItemBean toSceneSentence(const BookCatalogueSentenceBean &sentence)
{
    ai_speaking_detail::SceneBookSentenceItemBean out;
    out.autoId = sentence.sentenceId;
    out.imgUrl = sentence.imgUrl;
    out.sentenceCn = sentence.sentenceCn;
    out.sentenceEn = sentence.sentenceEn;
    out.sentenceWordsTime = sentence.sentenceWordsTime;
    out.sentenceWordsTimeData = sentence.sentenceWordsTimeData;
    out.startMillisecond = sentence.startMillisecond;
    out.startTime = sentence.startTime;
    // The words are taken over as they stand, including merged colours and timings if
    // mergeSentence ran before.
    out.wordList = sentence.textList;
    return out;
}

// Unlike toSceneSentence, this sets the audio and leaves imgUrl at its default.
ai_speaking_detail::SceneBookSentenceItemBean toSceneSentenceFromUnit(const UnitSentenceInfoBean &sentence)
{
    ai_speaking_detail::SceneBookSentenceItemBean out;
    out.autoId = sentence.sentenceId;
    out.sentenceCn = sentence.nameCn;
    out.sentenceEn = sentence.nameEn;
    out.sentenceWordsTime = sentence.sentenceWordsTime;
    out.sentenceWordsTimeData = sentence.sentenceWordsTimeData;
    out.startMillisecond = sentence.startMillisecond;
    out.startTime = sentence.startTime;
    out.voiceUs = sentence.voiceUsUrl;
    out.wordList = unitSentenceWords(sentence);
    return out;
}

} // namespace movra::features::sentence

/*
 * Builds the prefill for one word of a unit list: a tab for each word in list order, then the
 * chosen word's fields through WordLearningPrefill::of, which can still refuse it.
 */
#include "features/wordbook/word_learning/data/book_course_words_prefill.h"

namespace movra::features::wordbook {

std::optional<WordLearningPrefill>
BookCourseWordsPrefillX::toWordLearningPrefill(const std::vector<BookCourseWordsListBean> &words, qint64 index)
{
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<WordTabBean> tabs;
    tabs.reserve(words.size());
    // Words without an id or name keep their tab, so `index` points at the same word in both
    // lists.
    for (const BookCourseWordsListBean &word : words)
        tabs.push_back({.wordName = word.wordName, .wordsBasicId = word.wordsBasicId});
    const BookCourseWordsListBean &word = words[static_cast<std::size_t>(index)];
    return WordLearningPrefill::of(word.enLetterSplitDataList, index, std::move(tabs), word.wordName, word.wordSymbolEn,
                                   word.wordTranslateList, word.wordVoiceEn, word.wordsBasicId.value_or(0),
                                   word.collectStatus, word.masterStatus);
}

} // namespace movra::features::wordbook

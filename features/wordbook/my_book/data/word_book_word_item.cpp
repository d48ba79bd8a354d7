/*
 * Converts the favourites' and the wrong words' beans into one item type, through a template over
 * the fields that both beans name alike.
 */
#include "features/wordbook/my_book/data/word_book_word_item.h"

namespace movra::features::wordbook::my_book {

namespace {

// Leaves collectId unset: fromCollect() adds it afterwards, and a wrong word goes out without one.
template <typename Bean> WordBookWordItem savedWord(const Bean &bean)
{
    WordBookWordItem item;
    item.enLetterSplitDataList = bean.enLetterSplitDataList;
    item.masterStatus = bean.masterStatus;
    item.wordName = bean.wordName;
    item.wordSymbolEn = bean.wordSymbolEn;
    item.wordTranslateList = bean.wordTranslateList;
    item.wordVoiceEn = bean.wordVoiceEn;
    item.wordsBasicId = bean.wordsBasicId;
    return item;
}

} // namespace

WordBookWordItem WordBookWordItem::fromCollect(const UserCollectWordBean &bean)
{
    WordBookWordItem item = savedWord(bean);
    item.collectId = bean.collectId;
    return item;
}

WordBookWordItem WordBookWordItem::fromWrong(const UserWrongWordBean &bean) { return savedWord(bean); }

} // namespace movra::features::wordbook::my_book

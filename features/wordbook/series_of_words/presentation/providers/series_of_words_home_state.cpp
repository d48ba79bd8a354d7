/*
 * Fills and queries the article home's state without any I/O. A load begins from the route's
 * parameters, status replies are merged in, and the result is turned into the parameters that open
 * the detail page. The question of which words count as choosable is left to
 * SeriesWordSelectionState, so both pages apply one rule.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_of_words_home_state.h"

#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_state.h"

#include <algorithm>

namespace movra::features::wordbook::series_of_words {

SeriesOfWordsHomeState SeriesOfWordsHomeState::first(const router::SeriesListParams &params)
{
    SeriesOfWordsHomeState state;
    state.listType = params.listType;
    state.reGenerate = params.reGenerate.value_or(0);
    return state;
}

qint64 SeriesOfWordsHomeState::selectionLimit() const
{
    const auto count = static_cast<qint64>(wordList.size());
    return count < maxCheckNum ? count : maxCheckNum;
}

bool SeriesOfWordsHomeState::isChosen(const WordWritingBean &word) const
{
    // A word without a usable id is never chosen, even if 0 were in the list.
    const auto id = SeriesWordSelectionState::choosableId(word);
    return id && std::find(selectWordList.begin(), selectWordList.end(), *id) != selectWordList.end();
}

void SeriesOfWordsHomeState::takeStatusReply(const WordWritingArticleBean &reply)
{
    // Absent fields leave the earlier values standing, so a sparse reply does not erase a known
    // article id.
    if (reply.showNameList)
        showNameList = *reply.showNameList;
    if (reply.writingId)
        writingId = reply.writingId;
    if (reply.courseTestArticle)
        courseTestArticle = reply.courseTestArticle;
}

router::SeriesDetailParams SeriesOfWordsHomeState::detailParams() const
{
    router::SeriesDetailParams params;
    params.listType = listType;
    // An id that is missing, 0 or negative is left out of the params.
    if (writingId.value_or(0) > 0)
        params.writeId = writingId;
    // Kind 1 opens as the system example and any other present value as custom; an absent kind
    // leaves the params' own default.
    if (courseTestArticle)
        params.courseTestArticle = *courseTestArticle == 1 ? router::CourseTestArticleType::systemExample
                                                           : router::CourseTestArticleType::custom;
    return params;
}

} // namespace movra::features::wordbook::series_of_words

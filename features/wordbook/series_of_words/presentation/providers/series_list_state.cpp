/*
 * Builds the list state from the server's replies and derives a copy without a deleted article,
 * leaving the original untouched.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_list_state.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::series_of_words {

SeriesListState SeriesListState::of(std::vector<WordsWritingListBean> list, const WordsWritingConfigBean &config)
{
    SeriesListState state;
    state.list = std::move(list);
    state.maxListNum = config.maxListNum.value_or(kDefaultMaxListNum);
    return state;
}

SeriesListState SeriesListState::without(qint64 writeId) const
{
    SeriesListState next = *this;
    // autoId is optional, and an empty one equals no number, not even 0, so such entries stay.
    std::erase_if(next.list, [writeId](const WordsWritingListBean &entry) { return entry.autoId == writeId; });
    return next;
}

} // namespace movra::features::wordbook::series_of_words

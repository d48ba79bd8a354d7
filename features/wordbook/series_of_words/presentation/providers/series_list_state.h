#pragma once

// The article list of one word source: the server's entries in its order
// and the most articles the source may hold.

#include "features/wordbook/data/models/words_writing_beans.h"

#include <vector>

namespace movra::features::wordbook::series_of_words {

struct SeriesListState
{
    static constexpr qint64 kDefaultMaxListNum = 10;

    std::vector<WordsWritingListBean> list;
    qint64 maxListNum = kDefaultMaxListNum;

    // maxListNum from the config, 10 when it has none.
    static SeriesListState of(std::vector<WordsWritingListBean> list, const WordsWritingConfigBean &config);
    // A copy without the entries whose autoId is writeId; entries without
    // an autoId stay.
    SeriesListState without(qint64 writeId) const;
    bool full() const { return static_cast<qint64>(list.size()) >= maxListNum; }

    bool operator==(const SeriesListState &) const = default;
};

} // namespace movra::features::wordbook::series_of_words

#pragma once

// The word selection of a further article: the source's words, the ids
// chosen in the order chosen, the select-all mark, the config's banners,
// themes and limits, and whether the request for the article is in flight.

#include "features/wordbook/data/models/words_writing_beans.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::series_of_words {

struct SeriesWordSelectionState
{
    static constexpr qint64 kDefaultMaxArticleNum = 500;
    static constexpr qint64 kDefaultMinArticleNum = 50;

    std::vector<WordWritingBean> wordList;
    std::vector<qint64> selectWordList;
    bool checkedAll = false;
    bool loadding = false;
    QString topImageUrl;
    QString topImageUrlPhone;
    std::vector<ThemeConfigBean> themeConfigList;
    qint64 maxCheckNum = 0;
    qint64 maxArticleNum = kDefaultMaxArticleNum;
    qint64 minArticleNum = kDefaultMinArticleNum;
    bool generating = false;

    // Nothing chosen; the config's values, or their defaults when absent.
    static SeriesWordSelectionState of(std::vector<WordWritingBean> words, const WordsWritingConfigBean &config);
    // The number of words when below maxCheckNum, else maxCheckNum.
    qint64 selectionLimit() const;
    // The word's id when it can be chosen (present and above 0).
    static std::optional<qint64> choosableId(const WordWritingBean &word);
    // The choosable ids of the first `limit` words, each once, in order.
    static std::vector<qint64> firstChoosableIds(const std::vector<WordWritingBean> &words, std::size_t limit);
    bool isChosen(const WordWritingBean &word) const;

    bool operator==(const SeriesWordSelectionState &) const = default;
};

} // namespace movra::features::wordbook::series_of_words

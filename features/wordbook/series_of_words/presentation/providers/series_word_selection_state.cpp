/*
 * Builds the selection page's state from the words and config, and holds the rules for what may be
 * chosen. choosableId() is the base rule: the select-all list and isChosen() both go through it,
 * as do the selection controller and the article home's state.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_state.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::series_of_words {

SeriesWordSelectionState SeriesWordSelectionState::of(std::vector<WordWritingBean> words,
                                                      const WordsWritingConfigBean &config)
{
    SeriesWordSelectionState state;
    state.wordList = std::move(words);
    state.topImageUrl = config.topImageUrl.value_or(QString());
    state.topImageUrlPhone = config.topImageUrlPhone.value_or(QString());
    state.themeConfigList = config.themeConfigList.value_or(std::vector<ThemeConfigBean>{});
    // Without a configured maximum the limit is 0, so no word can be chosen, whereas the article
    // limits fall back to non-zero defaults.
    state.maxCheckNum = config.maxCheckNum.value_or(0);
    state.maxArticleNum = config.maxArticleNum.value_or(kDefaultMaxArticleNum);
    state.minArticleNum = config.minArticleNum.value_or(kDefaultMinArticleNum);
    return state;
}

qint64 SeriesWordSelectionState::selectionLimit() const
{
    const auto count = static_cast<qint64>(wordList.size());
    // 12 words with maxCheckNum 20 give 12; with maxCheckNum 10 they give 10.
    return count < maxCheckNum ? count : maxCheckNum;
}

std::optional<qint64> SeriesWordSelectionState::choosableId(const WordWritingBean &word)
{
    // An absent id is read as 0, so one comparison rejects missing, zero and negative ids.
    if (word.wordBasicId.value_or(0) <= 0)
        return std::nullopt;
    return word.wordBasicId;
}

std::vector<qint64> SeriesWordSelectionState::firstChoosableIds(const std::vector<WordWritingBean> &words,
                                                                std::size_t limit)
{
    std::vector<qint64> ids;
    // `limit` counts positions looked at, not ids found: ids 7, none, 7, 9 with limit 3 yield only
    // 7, and the 9 is not pulled in to fill the gap.
    for (std::size_t i = 0; i < limit && i < words.size(); ++i) {
        const auto id = choosableId(words[i]);
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end())
            ids.push_back(*id);
    }
    return ids;
}

bool SeriesWordSelectionState::isChosen(const WordWritingBean &word) const
{
    const auto id = choosableId(word);
    return id && std::find(selectWordList.begin(), selectWordList.end(), *id) != selectWordList.end();
}

} // namespace movra::features::wordbook::series_of_words

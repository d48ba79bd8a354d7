#pragma once

// One word of the favourites or the wrong words, as both pages list it.

#include "features/wordbook/data/models/word_list_beans.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook::my_book {

struct WordBookWordItem
{
    // The favourite's own id, the favourites' paging cursor; none for wrong words.
    std::optional<qint64> collectId;
    std::optional<std::vector<shared::WordsSyllableSplitDataBean>> enLetterSplitDataList;
    // 1 mastered; none counts as 0.
    std::optional<qint64> masterStatus;
    std::optional<QString> wordName;
    std::optional<QString> wordSymbolEn;
    std::optional<QStringList> wordTranslateList;
    std::optional<QString> wordVoiceEn;
    std::optional<qint64> wordsBasicId;

    static WordBookWordItem fromCollect(const UserCollectWordBean &bean);
    // The wrong word's wrongId is not kept.
    static WordBookWordItem fromWrong(const UserWrongWordBean &bean);

    qint64 id() const { return wordsBasicId.value_or(0); }
    bool mastered() const { return masterStatus.value_or(0) == 1; }

    bool operator==(const WordBookWordItem &) const = default;
};

} // namespace movra::features::wordbook::my_book

/*
 * Builds text keys from a word, a question type and an option, and derives read-only values from
 * the state without changing it. Lookups at an index outside the list yield no word or 0 instead
 * of failing.
 */
#include "features/wordbook/english_chinese_selection/english_chinese_selection_state.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::english_chinese_selection {

// Extends the solved key, so both keys of a question share a prefix: word 42, type 1, option 3
// gives "42_1_3".
QString kOptionKey(qint64 wordId, int typeId, int optionIndex)
{
    return kSolvedKey(wordId, typeId) + u'_' + QString::number(optionIndex);
}

QString kSolvedKey(qint64 wordId, int typeId)
{
    return QString::number(wordId) + u'_' + QString::number(typeId);
}

EnglishChineseSelectionState EnglishChineseSelectionState::initial(router::EnglishChineseSelectionParams params,
                                                                   ChineseSelectionOption option)
{
    EnglishChineseSelectionState state;
    state.params = std::move(params);
    state.option = option;
    return state;
}

std::optional<UserBookWordsStudyItemBean> EnglishChineseSelectionState::currentObj() const
{
    // An empty list fails here even at index 0, where a new state starts.
    if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= list.size())
        return std::nullopt;
    return list[static_cast<std::size_t>(currentIndex)];
}

qint64 EnglishChineseSelectionState::currentWordId() const
{
    if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= list.size())
        return 0;
    // 0 also stands for a word without an id.
    return list[static_cast<std::size_t>(currentIndex)].autoId.value_or(0);
}

QString EnglishChineseSelectionState::showTimeText() const
{
    // Negative times count as 0. There is no hour part: 125 gives "02:05", 3600 gives "60:00".
    const qint64 seconds = std::max<qint64>(showTime, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool EnglishChineseSelectionState::isCollected() const
{
    const auto word = currentObj();
    return word && word->isCollected();
}

} // namespace movra::features::wordbook::english_chinese_selection

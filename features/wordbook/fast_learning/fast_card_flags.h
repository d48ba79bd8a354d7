#pragma once

// The collect and master marks of fast-learning cards, shared by the fast
// learning and the deep review's re-learn step.

#include "features/wordbook/data/models/reply_beans.h"

#include <optional>

namespace movra::features::wordbook {

// The card's collect or master mark (a flag enum with a `collect` member).
template <typename Flag>
std::optional<qint64> &fastCardFlag(FastQuestionsBean &card, Flag flag)
{
    return flag == Flag::collect ? card.collectStatus : card.masterStatus;
}

// Every card with the id (and the selected one) gets `value` when its flag
// reads `from` (any value when `from` is none).
template <typename State, typename Flag>
void patchFastCardFlag(State &state, Flag flag, qint64 wordId, std::optional<qint64> value,
                       std::optional<std::optional<qint64>> from = std::nullopt)
{
    const auto patch = [&](FastQuestionsBean &card) {
        if (card.wordBasicId.value_or(0) != wordId)
            return;
        auto &mark = fastCardFlag(card, flag);
        if (!from || mark == *from)
            mark = value;
    };
    for (auto &card : state.list)
        patch(card);
    if (state.selectWordObject)
        patch(*state.selectWordObject);
}

} // namespace movra::features::wordbook

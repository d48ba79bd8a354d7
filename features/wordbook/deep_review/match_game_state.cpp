/*
 * Turns a loaded group into the state of the match game and switches that state from board to
 * board. Missing lists become empty ones and a missing count becomes 0, so later code needs no
 * null checks.
 */
#include "features/wordbook/deep_review/match_game_state.h"

#include <algorithm>

namespace movra::features::wordbook::deep_review {

MatchGameState MatchGameState::fromGroup(const UserReviewResultBean &group)
{
    MatchGameState state;
    state.allCrushBean = group.crushBean.value_or(std::vector<WordsCrushResult>{});
    state.allIdList = group.idList.value_or(std::vector<qint64>{});
    state.reviewWordsList = group.reviewWordsList.value_or(std::vector<qint64>{});
    state.reviewGroup = group.reviewGroup.value_or(std::vector<qint64>{});
    state.reviewWordsNum = group.reviewWordsNum.value_or(0);
    // openBoard throws on an index outside the list, so a group without boards keeps the default
    // board fields.
    if (state.hasBoards())
        state.openBoard(0);
    return state;
}

// Replaces what belongs to one board and leaves rightWordsId and the error count alone, because
// they cover the whole group. Four English boxes, one without an id, give 3 pairs.
void MatchGameState::openBoard(int index)
{
    const WordsCrushResult &board = allCrushBean.at(static_cast<std::size_t>(index));
    crushCurrentIndex = index;
    wordsCrushNameList = board.wordsCrushName.value_or(std::vector<WordsCrushResultBean>{});
    wordsTranslationList = board.wordsTranslation.value_or(std::vector<WordsCrushResultBean>{});
    nowPageWordsNum = std::count_if(wordsCrushNameList.begin(), wordsCrushNameList.end(),
                                    [](const WordsCrushResultBean &box) { return box.cardId() != 0; });
    nowClickStatus = WordMatchStatus::idle;
}

bool MatchGameState::isMatched(qint64 wordId) const
{
    return std::find(rightWordsId.begin(), rightWordsId.end(), wordId) != rightWordsId.end();
}

} // namespace movra::features::wordbook::deep_review

/*
 * Finds a grade's display name and applies the rules that depend on the card index: which gameType
 * number it has and whether a match result can be played.
 */
#include "features/game/presentation/word_game_lobby_state.h"

namespace movra::features::game {

QString WordGameLobbyState::gradeNameOf(std::optional<qint64> gradeId) const
{
    if (!gradeId)
        return {};
    for (const PkGradeResultBean &grade : gradeList) {
        // The first equal id ends the search even when its name is absent, so a later duplicate is
        // not consulted.
        if (grade.id == gradeId)
            return grade.name.value_or(QString());
    }
    return {};
}

qint64 wordGameTypeOfCard(int cardIndex)
{
    switch (cardIndex) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 0;
    }
}

bool wordGameResultHasWords(int cardIndex, const UserPkRecordResultBean &result)
{
    if (cardIndex == 0)
        return result.crushBean && !result.crushBean->empty();
    return result.wordsStudyDto && result.wordsStudyDto->wordsList && !result.wordsStudyDto->wordsList->empty();
}

} // namespace movra::features::game

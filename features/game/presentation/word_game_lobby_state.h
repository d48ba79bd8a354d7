#pragma once

// The PK lobby's state: the player's level record in the chosen grade, the
// grades to choose from and today's remaining games; and the rules the
// lobby applies to a card and a match result.

#include "features/game/data/models/game_pk_beans.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::game {

struct WordGameLobbyState
{
    // Present in every state the controller builds.
    std::optional<SysDictionaryBean> userInfo;
    std::vector<PkGradeResultBean> gradeList;
    qint64 remainCount = 0;

    bool operator==(const WordGameLobbyState &) const = default;

    // The name of the first grade of that id; empty for none, no match or
    // a grade without name.
    QString gradeNameOf(std::optional<qint64> gradeId) const;
};

// The server's gameType of a lobby card: 0 word matching → 1, 1 listening
// → 3, 2 team → 2, any other → 0.
qint64 wordGameTypeOfCard(int cardIndex);

// Whether `result` holds what the card's battle plays: boards for card 0,
// words for the others.
bool wordGameResultHasWords(int cardIndex, const UserPkRecordResultBean &result);

} // namespace movra::features::game

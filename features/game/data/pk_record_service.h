#pragma once

// The answer records of a PK battle and their two directions: building a
// record, settling a game with the server (which stores the records as a
// new recorded play and returns the new level record), and reading a
// recorded play back into the times and records that drive an opponent.
//
// An answer record is {time, userId, wordBasicId, wrong, score}, in that
// order; "wrong" is true for a right answer, as the server names it.

#include "features/game/data/models/game_pk_beans.h"

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::game {

class GameRepository;

class PkRecordService
{
public:
    explicit PkRecordService(std::shared_ptr<GameRepository> repository);

    static platform::Json answer(qint64 time, qint64 score, qint64 userId, qint64 wordBasicId, bool wrong);

    // Saves the game and gives the level record the server returns. Wrong
    // ids go distinct in first order as "[5,3,7]" ("" for none), the records
    // as null when there are none; grade, rank and seasonGradeId (autoId)
    // come from the level record, 0 without one. Catches nothing.
    QCoro::Task<SysDictionaryBean> settle(std::vector<platform::Json> records, qint64 gameType,
                                          std::optional<SysDictionaryBean> level, qint64 winOrLose,
                                          std::vector<qint64> wrongWordIds) const;

    // The times of a recorded play's records (a missing or null time is 0).
    // All or nothing: text that is no list of objects with numeric times
    // gives an empty list, never a part.
    static std::vector<qint64> parseOpponentTimes(const std::optional<QString> &userPkJson);
    // The records of a recorded play, whole and in order; all or nothing.
    static std::vector<platform::Json> parseTeamRecords(const std::optional<QString> &userPkJson);

    // "[5,3,7]": the ids distinct in first order, no spaces; "" for none.
    static QString wrongIdsText(const std::vector<qint64> &ids);

private:
    std::shared_ptr<GameRepository> repository_;
};

} // namespace movra::features::game

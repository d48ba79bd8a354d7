#pragma once

// What one tab (week or month) of a rank view shows. The default value
// stands for a tab not loaded yet (loaded false).

#include "features/game/data/models/game_pk_beans.h"

#include <QString>

#include <vector>

namespace movra::features::game {

struct PkRankTabData
{
    std::vector<PkRankItemBean> rankList;
    qint64 userRank = 0;
    qint64 userWinCount = 0;
    qint64 userPkRank = 0;
    qint64 userPkRankNum = 0;
    qint64 userStar = 0;
    QString endTime;
    bool loaded = false;

    // Absent values as 0 and empty; a rank of 0 is tier 1, an absent one 0.
    static PkRankTabData fromBean(const PkRankBean &bean);

    bool operator==(const PkRankTabData &) const = default;
};

} // namespace movra::features::game

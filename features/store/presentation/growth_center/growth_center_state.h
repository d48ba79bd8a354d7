#pragma once

// The growth center's data: the state the page shows, and the part of it
// that a claim, a check-in or a paid exchange can change.

#include "features/store/data/models/store_beans.h"

#include "features/game/data/models/pk_rank_tab_data.h"

#include <QString>

#include <vector>

namespace movra::features::store {

// The two rank tabs.
inline constexpr int kWeekRankTab = 1;
inline constexpr int kMonthRankTab = 2;

struct GrowthCenterState
{
    // The top picture of the phone layout, and of the others when topBgPad is empty.
    QString topBg;
    QString topBgPad;
    QString topIconGif;
    QString rolePetUrl;
    // 1 checked in today, 0 not yet.
    qint64 signStatus = 0;
    qint64 goldCoin = 0;
    std::vector<TaskBean> taskList;
    std::vector<TaskBean> dailyTaskList;
    // Finished tasks whose coins wait to be claimed.
    std::vector<TaskBean> claimList;
    std::vector<StoreGoodsBean> goodsList;
    int pkTabIndex = kWeekRankTab;
    game::PkRankTabData weekRank;
    game::PkRankTabData monthRank;

    bool operator==(const GrowthCenterState &) const = default;
};

struct GrowthCenterTaskUpdate
{
    qint64 signStatus = 0;
    qint64 goldCoin = 0;
    std::vector<TaskBean> taskList;
    std::vector<TaskBean> dailyTaskList;
    std::vector<TaskBean> claimList;

    bool operator==(const GrowthCenterTaskUpdate &) const = default;

    // `state` with the five fields of this update.
    GrowthCenterState appliedTo(GrowthCenterState state) const;
};

} // namespace movra::features::store

/*
 * Flattens a rank reply into a tab's plain values, filling in what is absent.
 */
#include "features/game/data/models/pk_rank_tab_data.h"

namespace movra::features::game {

PkRankTabData PkRankTabData::fromBean(const PkRankBean &bean)
{
    PkRankTabData tab;
    tab.rankList = bean.rankList.value_or(std::vector<PkRankItemBean>{});
    tab.userRank = bean.userRank.value_or(0);
    tab.userWinCount = bean.userWinCount.value_or(0);
    // With a sent 0 raised to 1, a result of 0 can only mean no rank came; 3 stays 3.
    tab.userPkRank = bean.rank ? (*bean.rank == 0 ? 1 : *bean.rank) : 0;
    tab.userPkRankNum = bean.rankNum.value_or(0);
    tab.userStar = bean.star.value_or(0);
    tab.endTime = bean.endTime.value_or(QString());
    tab.loaded = true;
    return tab;
}

} // namespace movra::features::game

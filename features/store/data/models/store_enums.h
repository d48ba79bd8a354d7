#pragma once

// The coded values of the store's records, each value with its wire code, in
// index order. A code outside a table reads as absent.

#include "platform/json/coded_enum.h"

namespace movra::features::store {

// Not finished; finished with coins to claim; coins claimed.
#define MOVRA_TASK_COMPLETE_STATUS_VALUES(V) V(incomplete, 0) V(claimable, 1) V(claimed, 2)
MOVRA_CODED_ENUM(TaskCompleteStatus, MOVRA_TASK_COMPLETE_STATUS_VALUES);

// Decides which claim path a task takes.
#define MOVRA_TASK_TYPE_VALUES(V) V(newbie, 1) V(daily, 2)
MOVRA_CODED_ENUM(TaskType, MOVRA_TASK_TYPE_VALUES);

// A physical prize goes out through customer service; virtual goods are bought.
#define MOVRA_GOODS_TYPE_VALUES(V) V(physical, 1) V(virtual_, 2)
MOVRA_CODED_ENUM(GoodsType, MOVRA_GOODS_TYPE_VALUES);

#define MOVRA_HAVE_STATUS_VALUES(V) V(notOwned, 0) V(owned, 1)
MOVRA_CODED_ENUM(HaveStatus, MOVRA_HAVE_STATUS_VALUES);

#define MOVRA_SELL_STATUS_VALUES(V) V(onSale, 0) V(soldOut, 1)
MOVRA_CODED_ENUM(SellStatus, MOVRA_SELL_STATUS_VALUES);

// How often an item may be bought; a permanent item sold out is owned.
#define MOVRA_SELL_TYPE_VALUES(V)                                                                  \
    V(unlimited, 0) V(daily, 1) V(weekly, 2) V(monthly, 3) V(yearly, 4) V(permanent, 5)
MOVRA_CODED_ENUM(SellType, MOVRA_SELL_TYPE_VALUES);

// Today's check-in not done / done.
#define MOVRA_SIGN_STATUS_VALUES(V) V(unsigned_, 0) V(signed_, 1)
MOVRA_CODED_ENUM(SignStatus, MOVRA_SIGN_STATUS_VALUES);

// An outfit item not worn / worn.
#define MOVRA_USE_STATUS_VALUES(V) V(unused, 0) V(inUse, 1)
MOVRA_CODED_ENUM(UseStatus, MOVRA_USE_STATUS_VALUES);

// A check-in day not done / done.
#define MOVRA_CHECK_IN_STATUS_VALUES(V) V(incomplete, 0) V(completed, 1)
MOVRA_CODED_ENUM(CheckInStatus, MOVRA_CHECK_IN_STATUS_VALUES);

// 1: a further page exists.
#define MOVRA_HAVE_NEXT_VALUES(V) V(yes, 1) V(no, 2)
MOVRA_CODED_ENUM(HaveNext, MOVRA_HAVE_NEXT_VALUES);

} // namespace movra::features::store

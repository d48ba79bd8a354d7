/*
 * Works out the top view's height and the claim bubbles' positions from plain numbers. The QML
 * singleton forwards to the same functions and turns each placement into a map.
 */
#include "features/store/presentation/growth_center/growth_center_top_rules.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace movra::features::store {

std::vector<ClaimBubblePlacement> placeClaimBubbles(int taskCount, double width, double height, double unit)
{
    std::vector<ClaimBubblePlacement> placed;
    // The clamp keeps the index inside the fill order: -1 gives no bubble, 7 gives 5.
    const int shown = std::clamp(taskCount, 0, static_cast<int>(kClaimBubbleFillOrder.size()));
    for (int i = 0; i < shown; ++i) {
        const int slot = kClaimBubbleFillOrder[static_cast<std::size_t>(i)];
        // Slots count from 1, the array from 0. With width 1000, height 800 and unit 2, the first
        // bubble takes slot 3: x = 500 - 84 = 416, y = 120.
        const ClaimBubbleSlot &place = kClaimBubbleSlots[static_cast<std::size_t>(slot - 1)];
        placed.push_back({.taskIndex = i,
                          .slot = slot,
                          .x = place.xFraction * width + place.xOffset * unit,
                          .y = place.yFraction * height});
    }
    return placed;
}

double growthCenterTopHeight(double width, bool phoneLayout)
{
    // A width of 380 gives 430 in the phone layout; 1390 gives 900 otherwise.
    return std::round(width * (phoneLayout ? 43.0 / 38.0 : 90.0 / 139.0));
}

QmlGrowthCenterTop::QmlGrowthCenterTop(QObject *parent) : QObject(parent) {}

QVariantList QmlGrowthCenterTop::bubbles(int taskCount, double width, double height, double unit) const
{
    QVariantList list;
    for (const ClaimBubblePlacement &p : placeClaimBubbles(taskCount, width, height, unit))
        list.push_back(QVariantMap{{"taskIndex", p.taskIndex}, {"slot", p.slot}, {"x", p.x}, {"y", p.y}});
    return list;
}

double QmlGrowthCenterTop::height(double width, bool phoneLayout) const
{
    return growthCenterTopHeight(width, phoneLayout);
}

} // namespace movra::features::store

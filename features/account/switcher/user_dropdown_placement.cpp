/*
 * Sizes the dropdown from the window and clamps its left edge.
 */
#include "features/account/switcher/user_dropdown_placement.h"

#include <algorithm>

namespace movra::features::account {

UserDropdownPlacement UserDropdownPlacement::place(double windowWidth, bool phoneLayout, QPointF anchor)
{
    const double width = windowWidth * (phoneLayout ? 0.8 : 0.6);
    // Window 1000, tablet, anchor x 700: width 600, limit 392, so left is 392.
    const double left = std::max(std::min(anchor.x(), windowWidth - width - kEdge), kEdge);
    return {left, anchor.y(), width};
}

} // namespace movra::features::account

#pragma once

#include <QPointF>
#include <QRectF>

namespace movra::features::account {

// Where the dropdown hangs: its left and top edges and its width.
struct UserDropdownPlacement
{
    double left = 0;
    double top = 0;
    double width = 0;

    bool operator==(const UserDropdownPlacement &) const = default;

    // The gap kept to the window's edges.
    static constexpr double kEdge = 8;

    // Width 0.8 of the window in the phone layout and 0.6 in the tablet
    // layouts; the left edge at the anchor's x, at most windowWidth - width -
    // 8 and then at least 8 (8 wins when both cannot hold); the top at the
    // anchor's y.
    static UserDropdownPlacement place(double windowWidth, bool phoneLayout, QPointF anchor);
};

} // namespace movra::features::account

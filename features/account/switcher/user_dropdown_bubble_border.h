#pragma once

#include <QPainterPath>
#include <QRectF>

namespace movra::features::account {

// The dropdown's body: a rounded rectangle with an arrow on its top edge
// whose tip stands `arrowOffset` from the left edge. No insets and no
// stroke; the inner path is the outer one.
struct UserDropdownBubbleBorder
{
    double cornerRadius = 0;
    double arrowWidth = 0;
    double arrowHeight = 0;
    double arrowOffset = 0;

    // All four lengths times `factor`.
    UserDropdownBubbleBorder scale(double factor) const;

    QPainterPath outerPath(const QRectF &rect) const;
    QPainterPath innerPath(const QRectF &rect) const { return outerPath(rect); }

    bool operator==(const UserDropdownBubbleBorder &) const = default;
};

} // namespace movra::features::account

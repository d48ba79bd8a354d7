/*
 * Traces the bubble as one closed path, clockwise from the left end of the top edge: first the
 * arrow, then the four corners. The arrow and the corner radius are cut down to what the rectangle
 * can hold before anything is drawn. A rectangle without area gives an empty path.
 */
#include "features/account/switcher/user_dropdown_bubble_border.h"

#include <algorithm>

namespace movra::features::account {

UserDropdownBubbleBorder UserDropdownBubbleBorder::scale(double factor) const
{
    return {cornerRadius * factor, arrowWidth * factor, arrowHeight * factor, arrowOffset * factor};
}

QPainterPath UserDropdownBubbleBorder::outerPath(const QRectF &rect) const
{
    QPainterPath path;
    const double L = rect.left();
    const double T = rect.top();
    const double R = rect.right();
    const double B = rect.bottom();
    if (L >= R || T >= B)
        return path;
    const double w = R - L;
    const double h = B - T;

    const double a = std::min(arrowHeight, h);
    const double r = std::min(cornerRadius, std::min(w, h - a) / 2);
    // Half the arrow's width, capped by the straight part of the top edge so that the clamp's
    // lower bound below does not pass its upper one.
    const double s = std::min(arrowWidth / 2, (w - 2 * r) / 2);
    // Keeps the arrow clear of the corners: from 0 to 200 with radius 10, half width 10 and offset
    // 5, the tip moves to 20 and the arrow starts at 10, where the corner ends.
    const double x = std::clamp(L + arrowOffset, L + r + s, R - r - s);
    // At most 2, and less for a small arrow: half width 10 and height 6 give 1.5.
    const double k = std::min(2.0, std::min(s, a) / 4);
    const double y0 = T + a;

    // The top edge with the arrow, its three corners rounded by k.
    path.moveTo(L + r, y0);
    path.lineTo(x - s, y0);
    path.quadTo(x - s + k, y0, x - s + 2 * k, y0 - k);
    path.lineTo(x - k, T + k);
    path.quadTo(x, T, x + k, T + k);
    path.lineTo(x + s - 2 * k, y0 - k);
    path.quadTo(x + s - k, y0, x + s, y0);
    path.lineTo(R - r, y0);

    // The body's corners, clockwise on screen (negative sweeps in Qt's angles).
    const double d = 2 * r;
    path.arcTo(QRectF(R - d, y0, d, d), 90, -90);
    path.lineTo(R, B - r);
    path.arcTo(QRectF(R - d, B - d, d, d), 0, -90);
    path.lineTo(L + r, B);
    path.arcTo(QRectF(L, B - d, d, d), 270, -90);
    path.lineTo(L, y0 + r);
    path.arcTo(QRectF(L, y0, d, d), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace movra::features::account

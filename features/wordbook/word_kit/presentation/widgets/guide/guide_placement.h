#pragma once

#include <QRectF>

namespace movra::features::wordbook {

// Where the guide's card goes beside the highlighted target `target` in a
// window of `width` x `height`: above it when there is more room above,
// else below; at most 420 wide and 16 from the window's sides. The card's
// area is the window less `top` and `bottom`; the card keeps `left` and
// `right` free.
struct GuideCardPlacement
{
    bool above = false;
    double cardWidth = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    friend bool operator==(const GuideCardPlacement &, const GuideCardPlacement &) = default;
};

GuideCardPlacement guideCardPlacement(const QRectF &target, double width, double height);

} // namespace movra::features::wordbook

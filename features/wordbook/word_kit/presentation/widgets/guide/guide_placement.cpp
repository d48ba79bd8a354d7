/*
 * Turns a measured target rectangle and the view's size into the guide card's offsets, as one pure
 * calculation without state: the side is chosen first, then the horizontal place, then the
 * vertical room.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_placement.h"

#include <algorithm>

namespace movra::features::wordbook {

GuideCardPlacement guideCardPlacement(const QRectF &target, double width, double height)
{
    constexpr double margin = 16;
    constexpr double maxCardWidth = 420;
    GuideCardPlacement placement;
    // Both sides are distances to the view's edges, and a tie goes below. With a target from 500
    // to 560 in a height of 800, 500 > 240 puts the card above and `bottom` becomes 800 - 500 + 16
    // = 316.
    placement.above = target.top() > height - target.bottom();
    placement.cardWidth = std::min(width - 2 * margin, maxCardWidth);
    // Clamped from the left first: a window narrower than the margins keeps
    // the card at the left margin.
    placement.left = std::max(margin, std::min(target.center().x() - placement.cardWidth / 2,
                                               width - placement.cardWidth - margin));
    placement.right = width - placement.left - placement.cardWidth;
    if (placement.above) {
        placement.top = 0;
        placement.bottom = std::max(0.0, height - target.top() + margin);
    } else {
        placement.top = std::min(target.bottom() + margin, height);
        placement.bottom = 0;
    }
    return placement;
}

} // namespace movra::features::wordbook

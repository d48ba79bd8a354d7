#pragma once

// Which section the tab bar shows and where a tab tap scrolls the section
// list, as pure functions of the visible items' edges. Edges are fractions
// of the viewport's height from its top (0 top, 1 bottom, negative above).

#include <optional>
#include <vector>

namespace movra::features::wordbook::word_elaboration {

struct SectionItemPosition
{
    int index = 0;
    double leading = 0;
    double trailing = 0;

    bool operator==(const SectionItemPosition &) const = default;
};

// The first section whose bottom lies more than 44 logical pixels below the
// list's top and whose top is above the bottom; none without a viewport or
// when that index is not a tab.
std::optional<int> sectionAtTop(const std::vector<SectionItemPosition> &positions, double viewportHeight,
                                int tabCount);

// The alignment to scroll section `index` to (0 puts its top at the top; more
// when the list's end stops it earlier), or none when the list cannot or need
// not move: an index outside the tabs, the target already at the top, or the
// list's end in view with the target starting inside the viewport.
std::optional<double> sectionScrollAlignment(const std::vector<SectionItemPosition> &positions, int index,
                                             int tabCount, double viewportHeight, double bottomInset);

} // namespace movra::features::wordbook::word_elaboration

/*
 * Maps between scroll position and tabs without keeping state: one function finds the section at
 * the top, the other the alignment for a tab tap. Both work on viewport fractions, so pixel sizes
 * are divided by the viewport height first.
 */
#include "word_elaboration_section_scroll.h"

#include <algorithm>
#include <cmath>

namespace movra::features::wordbook::word_elaboration {

namespace {

const SectionItemPosition *sectionPositionOf(const std::vector<SectionItemPosition> &positions, int index)
{
    const auto found = std::find_if(positions.begin(), positions.end(),
                                    [index](const SectionItemPosition &p) { return p.index == index; });
    return found == positions.end() ? nullptr : &*found;
}

} // namespace

std::optional<int> sectionAtTop(const std::vector<SectionItemPosition> &positions, double viewportHeight,
                                int tabCount)
{
    if (viewportHeight <= 0)
        return std::nullopt;
    // In a viewport 880 high this is 0.05, so a section ending at 0.04 is passed over.
    const double threshold = 44.0 / viewportHeight;
    std::optional<int> first;
    for (const auto &p : positions) {
        // Takes the lowest index, so the positions may come in any order.
        if (p.trailing > threshold && p.leading < 1 && (!first || p.index < *first))
            first = p.index;
    }
    if (!first || *first < 0 || *first >= tabCount)
        return std::nullopt;
    return first;
}

std::optional<double> sectionScrollAlignment(const std::vector<SectionItemPosition> &positions, int index,
                                             int tabCount, double viewportHeight, double bottomInset)
{
    if (index < 0 || index >= tabCount)
        return std::nullopt;
    const SectionItemPosition *target = sectionPositionOf(positions, index);
    const SectionItemPosition *last = sectionPositionOf(positions, tabCount - 1);
    const double pad = viewportHeight > 0 ? bottomInset / viewportHeight : 0;
    if (target && last && last->trailing + pad <= 1.001 && target->leading >= -0.001 && target->trailing > 0)
        return std::nullopt;
    if (target && std::abs(target->leading) < 0.001)
        return std::nullopt;
    // Stays 0 when the target or the last section is not among the positions. Otherwise the
    // distance left to scroll is taken off: target at 0.5, last ending at 1.2 and pad 0.1 leave
    // 0.3, so the target stops at 0.2.
    double alignment = 0;
    if (target && last)
        alignment = std::clamp(target->leading - (last->trailing + pad - 1), 0.0, 1.0);
    return alignment;
}

} // namespace movra::features::wordbook::word_elaboration

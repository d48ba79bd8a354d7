/*
 * Turns a text style into a QFont and blends two styles, treating a size or weight of 0 as unset,
 * not as a number to blend.
 */
#include "core/theme/app_text_style.h"

#include "core/theme/app_colors.h"

#include <algorithm>
#include <cmath>

namespace movra::core {

QFont AppTextStyle::font() const
{
    QFont f(family());
    // QFont does not accept a pixel size of 0, so a size such as 0.3 becomes 1.
    if (hasSize())
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    if (hasWeight())
        f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

AppTextStyle AppTextStyle::lerp(const AppTextStyle &a, const AppTextStyle &b, double t)
{
    AppTextStyle s;
    s.color = lerpColor(a.color, b.color, t);
    if (a.hasSize() && b.hasSize())
        s.size = a.size + (b.size - a.size) * t;
    else
        s.size = t < 0.5 ? a.size : b.size;
    if (a.hasWeight() && b.hasWeight()) {
        const double w = a.weight + (b.weight - a.weight) * t;
        // Weights snap to whole hundreds: 400 and 700 at 0.5 give 550, which rounds to 600.
        s.weight = std::clamp(static_cast<int>(std::lround(w / 100.0)) * 100, 100, 900);
    } else {
        s.weight = t < 0.5 ? a.weight : b.weight;
    }
    return s;
}

} // namespace movra::core

#include "moc_app_text_style.cpp"

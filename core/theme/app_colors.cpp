/*
 * Expands the token list MOVRA_COLOR_TOKENS into code that fills or blends each colour field, so a
 * token added to the list is covered here without further edits. The light and dark sets are built
 * once, on first use.
 */
#include "core/theme/app_colors.h"

#include <algorithm>
#include <cmath>

namespace movra::core {

namespace {

int lerpChannel(int a, int b, double t)
{
    // Halves round away from zero: 10 to 20 at t 0.25 gives 12.5, so 13. The clamp catches t
    // outside 0 to 1: 200 to 250 at t 2 gives 300, so 255.
    return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255);
}

AppColors makeSet(bool dark)
{
    AppColors c;
#define MOVRA_COLOR_INIT(name, light, darkValue) c.name = QColor::fromRgba(dark ? (darkValue) : (light));
    MOVRA_COLOR_TOKENS(MOVRA_COLOR_INIT)
#undef MOVRA_COLOR_INIT
    return c;
}

} // namespace

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
                  lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
}

const AppColors &AppColors::light()
{
    static const AppColors set = makeSet(false);
    return set;
}

const AppColors &AppColors::dark()
{
    static const AppColors set = makeSet(true);
    return set;
}

AppColors AppColors::lerp(const AppColors &a, const AppColors &b, double t)
{
    AppColors c;
#define MOVRA_COLOR_LERP(name, light, dark) c.name = lerpColor(a.name, b.name, t);
    MOVRA_COLOR_TOKENS(MOVRA_COLOR_LERP)
#undef MOVRA_COLOR_LERP
    return c;
}

} // namespace movra::core

#include "moc_app_colors.cpp"

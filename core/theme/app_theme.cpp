/*
 * Assembles a theme from the light or dark sets and blends two themes. Colours and text styles are
 * held by value, gradients and metrics as pointers to shared constant instances.
 */
#include "core/theme/app_theme.h"

namespace movra::core {

AppTheme AppTheme::of(AppSkin skin, bool bigWords)
{
    const bool dark = skin != AppSkin::light;
    AppTheme theme;
    theme.skin = skin;
    theme.dark = dark;
    theme.colors = dark ? AppColors::dark() : AppColors::light();
    theme.textStyles = dark ? AppTextStyles::dark() : AppTextStyles::light();
    theme.gradients = dark ? &AppGradients::dark() : &AppGradients::light();
    theme.metrics = &AppMetrics::of(bigWords);
    return theme;
}

AppTheme AppTheme::lerp(const AppTheme &a, const AppTheme &b, double t)
{
    // The copy brings the members that switch; the blended ones are then overwritten.
    AppTheme theme = t < 0.5 ? a : b;
    theme.colors = AppColors::lerp(a.colors, b.colors, t);
    theme.textStyles = AppTextStyles::lerp(a.textStyles, b.textStyles, t);
    return theme;
}

QColor AppTheme::dividerColor() const
{
    QColor c = colors.divider;
    // The token's own alpha is replaced, not scaled: 76.5 rounds to 77.
    c.setAlpha(qRound(0.3 * 255));
    return c;
}

} // namespace movra::core

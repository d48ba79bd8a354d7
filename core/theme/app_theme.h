#pragma once

#include "core/theme/app_colors.h"
#include "core/theme/app_gradients.h"
#include "core/theme/app_metrics.h"
#include "core/theme/app_skin.h"
#include "core/theme/app_text_styles.h"

namespace movra::core {

// The theme data of a skin and a big-words flag: the four extensions and the
// few values the window chrome takes from them.
class AppTheme
{
public:
    AppSkin skin = AppSkin::light;
    bool dark = false;
    AppColors colors;
    AppTextStyles textStyles;
    const AppGradients *gradients = nullptr;
    const AppMetrics *metrics = nullptr;

    // The light sets for the light skin, the dark sets for any other; the
    // metrics follow bigWords.
    static AppTheme of(AppSkin skin, bool bigWords);

    // Colours and text styles blended at t; gradients, metrics, skin and
    // brightness switch at the half-way point.
    static AppTheme lerp(const AppTheme &a, const AppTheme &b, double t);

    // Colour scheme roles.
    QColor primary() const { return colors.brandOrange; }
    QColor onPrimary() const { return colors.white; }
    QColor surface() const { return colors.surface; }
    QColor error() const { return colors.error; }
    QColor scaffoldBackground() const { return colors.pageBackground; }

    // The divider token at 30% opacity, 0.5 thick.
    QColor dividerColor() const;
    static constexpr qreal kDividerThickness = 0.5;

    // App bar: surface background, title-coloured foreground, centred title
    // at 17 px, weight 600.
    QColor appBarBackground() const { return colors.surface; }
    QColor appBarForeground() const { return colors.textTitle; }
    AppTextStyle appBarTitleStyle() const { return AppTextStyle{colors.textTitle, 17, 600}; }

    // The text theme's four named roles.
    AppTextStyle titleLarge() const { return textStyles.displayTitle; }
    AppTextStyle bodyLarge() const { return textStyles.body; }
    AppTextStyle bodyMedium() const { return textStyles.caption; }
    AppTextStyle labelSmall() const { return textStyles.small; }
};

} // namespace movra::core

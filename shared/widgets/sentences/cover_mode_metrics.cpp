/*
 * Computes segment widths as a clamped share of the available width; the QML variant turns its
 * option map into optionals and calls the same function.
 */
#include "cover_mode_metrics.h"

#include "core/sizing/screen_size_adapter.h"
#include "core/sizing/size_extension.h"

#include <QVariantMap>

#include <algorithm>

namespace movra::shared {

double CoverModeWidth::widthFor(double x, std::optional<double> itemFraction, std::optional<double> maxWidth,
                                std::optional<double> minWidth)
{
    const double low = minWidth.value_or(core::rpx(100));
    const double high = maxWidth.value_or(core::rpx(150));
    // A minimum above the maximum wins: limits 200 and 150 give 200, and std::clamp keeps its
    // ordered bounds.
    return std::clamp(x * itemFraction.value_or(0.3), low, std::max(low, high));
}

double CoverModeWidth::phoneItemWidth()
{
    // A window 400 wide gives x = 188, so 56.4 before clamping.
    return widthFor(core::ScreenSizeAdapter::instance().windowSize().width() * 0.94 * 0.5);
}

double CoverModeMetrics::widthFor(double x, const QVariantMap &options) const
{
    const auto number = [&options](const char *key) -> std::optional<double> {
        const QVariant value = options.value(QString::fromLatin1(key));
        // A missing or null option selects the default, while a value that cannot be converted to
        // a number counts as 0.
        return value.isValid() && !value.isNull() ? std::optional<double>(value.toDouble()) : std::nullopt;
    };
    return CoverModeWidth::widthFor(x, number("itemFraction"), number("maxWidth"), number("minWidth"));
}

} // namespace movra::shared

#include "moc_cover_mode_metrics.cpp"

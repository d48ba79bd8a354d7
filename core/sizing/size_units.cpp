/*
 * Turns design values into logical pixels from one snapshot of window size, design size and layout
 * mode. Two scales stand side by side: rpx and calcWidth divide by fixed constants, while dw, dh
 * and dr share scaled() and use the window-to-design factors.
 */
#include "core/sizing/size_units.h"

#include "core/sizing/screen_size_adapter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace movra::core {

SizeUnits::SizeUnits(const QSizeF &windowSize, const QSizeF &design, WindowLayoutMode layoutMode)
    : valid(true), width(windowSize.width()), height(windowSize.height()), designSize(design), mode(layoutMode)
{
}

SizeUnits SizeUnits::current()
{
    const auto &adapter = ScreenSizeAdapter::instance();
    return SizeUnits(adapter.windowSize(), adapter.designSize(), currentWindowLayout());
}

double SizeUnits::rpxAt(double v, double x)
{
    // Tested before x can be replaced below: 750 at x = 400 gives 400.
    if (v == kRpxFullWidth)
        return v * x / kRpxFullWidth;
    // A real width is swapped for the base width, so 20 at x = 400 gives 20 * 375 / 750 = 10. NaN
    // needs its own test because it fails the comparison.
    if (x > kRpxThresholdWidth || std::isnan(x))
        x = kRpxBaseWidth;
    return v * x / kRpxFullWidth;
}

double SizeUnits::calcWidth(double v, const CalcWidthArgs &args) const
{
    // On a phone pageWidth and landscapeVue have no effect.
    if (mode == WindowLayoutMode::phone)
        return rpx(args.phoneVue.value_or(v));
    const double value = mode == WindowLayoutMode::tabletLandscape && args.landscapeVue ? *args.landscapeVue : v;
    // With a page width of 1000, a value of 120 gives 120 * 1000 / 1200 = 100.
    return value * args.pageWidth.value_or(width) / kTabletPageWidth;
}

double SizeUnits::landscapeRpx(double v, const LandscapeRpxArgs &args) const
{
    // An explicit flag overrides the mode. On a phone both branches end in rpx(v).
    const bool landscape = args.landscape.value_or(mode == WindowLayoutMode::tabletLandscape);
    return landscape ? rpx(v) : calcWidth(v, CalcWidthArgs{.pageWidth = args.pageWidth});
}

double SizeUnits::scaled(double v, double p, std::optional<double> landscape, double factor) const
{
    // A landscape value given in another mode is ignored.
    if (landscape && mode == WindowLayoutMode::tabletLandscape)
        return *landscape * factor;
    if (mode != WindowLayoutMode::phone)
        return v * factor;
    const double grown = p * factor;
    // std::max would return p when only grown is NaN, as with a factor of 0 / 0, and so hide it.
    if (std::isnan(p) || std::isnan(grown))
        return std::numeric_limits<double>::quiet_NaN();
    // A positive phone value grows but does not shrink: 10 becomes 12 at factor 1.2 and stays 10
    // at 0.8.
    return std::max(p, grown);
}

double SizeUnits::dw(double v, double p, std::optional<double> landscapeW) const
{
    return scaled(v, p, landscapeW, widthFactor());
}

double SizeUnits::dh(double v, double p, std::optional<double> landscapeH) const
{
    return scaled(v, p, landscapeH, heightFactor());
}

double SizeUnits::dr(double v, double p, std::optional<double> landscapeR) const
{
    return scaled(v, p, landscapeR, radiusFactor());
}

double SizeUnits::rpxModel(double tablet, double phone) const
{
    return rpx(mode == WindowLayoutMode::phone ? phone : tablet);
}

double SizeUnits::calcScreenWidth(double pageWidth) const
{
    return calcWidth(88, CalcWidthArgs{.pageWidth = pageWidth});
}

double SizeUnits::radiusFactor() const
{
    return std::min(widthFactor(), heightFactor());
}

} // namespace movra::core

#include "moc_size_units.cpp"

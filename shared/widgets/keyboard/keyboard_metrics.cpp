/*
 * Computes key, keyboard and handwriting pad sizes from the window's units; a QML singleton
 * forwards to the same functions. The heights build on one another: five key heights plus fixed
 * chrome make the letter keyboard, and the handwriting canvas is what that height leaves after the
 * pad's own chrome. Under a height limit buttonHeight solves the same sum backwards for the key
 * height, and keyFontSize scales the text by the ratio of the two heights. Nothing is stored
 * between calls.
 */
#include "shared/widgets/keyboard/keyboard_metrics.h"

#include <algorithm>
#include <cmath>

namespace movra::shared {

namespace keyboard_metrics {

double keyMargin(const core::SizeUnits &units, bool isPad)
{
    return units.rpx(isPad ? 10 : 5);
}

double designKeyWidth(const core::SizeUnits &units, bool isPadLandscape)
{
    // std::round rounds halves away from zero.
    return std::round(units.width / (isPadLandscape ? 16 : 12));
}

double keyHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad)
{
    // The product is taken first and in double, so 76 / 110 never becomes an integer division. In
    // pad landscape a window 1280 wide gives a design width of 80 and a height of 80 * 76 / 110,
    // about 55.3.
    return isPad ? designKeyWidth(units, isPadLandscape) * 76 / 110 : units.rpx(80);
}

double keyWidth(const core::SizeUnits &units, bool isPadLandscape, bool isPad, double availableWidth)
{
    // The widest key width that lets both the letter rows and the punctuation row fit.
    const double margin = keyMargin(units, isPad);
    // Ten keys share what the margins and padding leave. With 800 available, a margin of 5 and
    // rpx(40) = 40, byMargins is (800 - 100) / 10 = 70 and byPadding is (800 - 40 - 70) / 10 = 69,
    // so 69 is used.
    const double byMargins = (availableWidth - 20 * margin) / 10;
    const double byPadding = (availableWidth - units.rpx(40) - 14 * margin) / 10;
    const double fitting = std::floor(std::min(byMargins, byPadding));
    if (!isPadLandscape)
        return std::min(std::round(units.width / 12), fitting);
    // The window width plays no part here: the keys grow with the available width.
    return std::max(24.0, fitting);
}

// The height of everything but the five key rows. letterKeyboardHeight adds it and buttonHeight
// subtracts it, so a change in the layout has to be made here for both to stay in step.
double letterKeyboardChromeHeight(const core::SizeUnits &units, bool isPad)
{
    return 8 * keyMargin(units, isPad) + units.rpx(40) + units.rpx(20) + units.rpx(22);
}

double letterKeyboardHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad)
{
    return 5 * keyHeight(units, isPadLandscape, isPad) + letterKeyboardChromeHeight(units, isPad);
}

double handwriteExtraHeight(const core::SizeUnits &units)
{
    return units.mode == core::WindowLayoutMode::phone ? units.rpx(160) : 0;
}

double handwriteCanvasHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad)
{
    const double chrome = units.rpx(20) + units.rpx(80) + units.rpx(20) + units.rpx(22);
    // On a phone where rpx(n) equals n and the margin is 5, the letter keyboard is 5 * 80 + 122 =
    // 522; adding 160 and taking off 142 leaves a canvas of 540.
    return std::max(0.0, letterKeyboardHeight(units, isPadLandscape, isPad) + handwriteExtraHeight(units) - chrome);
}

double buttonHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad, double maxHeight,
                    double bottomInset)
{
    const double design = keyHeight(units, isPadLandscape, isPad);
    // An infinite or NaN limit counts as no limit.
    if (!std::isfinite(maxHeight))
        return design;
    // With a chrome of 122, no inset and a design height of 80, a limit of 372 gives (372 - 122) /
    // 5 = 50, while a limit of 622 gives 100 and is capped at 80. A limit below the chrome gives
    // 0.
    const double h = (maxHeight - (letterKeyboardChromeHeight(units, isPad) + bottomInset)) / 5;
    return std::clamp(h, 0.0, design);
}

double keyFontSize(const core::SizeUnits &units, bool isPadLandscape, double buttonHeight, double designHeight)
{
    // Guards the division below against a design height of zero.
    if (designHeight <= 0)
        return 0;
    // The font shrinks in proportion to the key: a base of 36 with a button of 50 out of 80
    // becomes 22.5.
    const double base = isPadLandscape ? units.rpx(36) : units.calcWidth(36);
    return base * buttonHeight / designHeight;
}

} // namespace keyboard_metrics

// The namespace has to be spelled out in these methods, since the bare name would find the method
// itself first.
double KeyboardMetricsQml::keyMargin(const core::SizeUnits &units, bool isPad) const
{
    return keyboard_metrics::keyMargin(units, isPad);
}
double KeyboardMetricsQml::keyHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad) const
{
    return keyboard_metrics::keyHeight(units, isPadLandscape, isPad);
}
double KeyboardMetricsQml::keyWidth(const core::SizeUnits &units, bool isPadLandscape, bool isPad,
                                    double availableWidth) const
{
    return keyboard_metrics::keyWidth(units, isPadLandscape, isPad, availableWidth);
}
double KeyboardMetricsQml::letterKeyboardChromeHeight(const core::SizeUnits &units, bool isPad) const
{
    return keyboard_metrics::letterKeyboardChromeHeight(units, isPad);
}
double KeyboardMetricsQml::letterKeyboardHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad) const
{
    return keyboard_metrics::letterKeyboardHeight(units, isPadLandscape, isPad);
}
double KeyboardMetricsQml::handwriteCanvasHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad) const
{
    return keyboard_metrics::handwriteCanvasHeight(units, isPadLandscape, isPad);
}
double KeyboardMetricsQml::buttonHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad,
                                        double maxHeight, double bottomInset) const
{
    return keyboard_metrics::buttonHeight(units, isPadLandscape, isPad, maxHeight, bottomInset);
}
double KeyboardMetricsQml::keyFontSize(const core::SizeUnits &units, bool isPadLandscape, double buttonHeight,
                                       double designHeight) const
{
    return keyboard_metrics::keyFontSize(units, isPadLandscape, buttonHeight, designHeight);
}

} // namespace movra::shared

#include "moc_keyboard_metrics.cpp"

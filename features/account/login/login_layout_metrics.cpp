/*
 * Works out the login page's vertical spacing from measured heights, with lengths set in rpx and
 * scaled by unit. The LoginLayoutMetrics functions hold the arithmetic and keep no state.
 * QmlLoginLayout only forwards to them and packs the paddings into a map for QML.
 */
#include "features/account/login/login_layout_metrics.h"

#include <algorithm>
#include <cmath>

namespace movra::features::account {

namespace {

// Takes at most `overflow` from `value`, never below `floor`.
void shrink(double &value, double floor, double &overflow)
{
    if (overflow <= 0)
        return;
    // A value already under its floor gives nothing, because the inner max turns the negative
    // difference into 0.
    const double taken = std::min(overflow, std::max(0.0, value - floor));
    value -= taken;
    overflow -= taken;
}

} // namespace

LoginLayoutPaddings LoginLayoutMetrics::paddings(double fixedHeight, double available, double unit)
{
    LoginLayoutPaddings result{200 * unit, 100 * unit, 130 * unit};
    if (fixedHeight <= 0 || !std::isfinite(available))
        return result;
    double overflow =
        fixedHeight + result.titleTop + result.titleBottom + result.submitTop + kSubmitBottomRpx * unit - available;
    // With unit 1, fixedHeight 400 and available 700 the overflow is 193: titleTop gives 160,
    // titleBottom gives the other 33 and becomes 67, and submitTop keeps 130.
    shrink(result.titleTop, 40 * unit, overflow);
    shrink(result.titleBottom, 20 * unit, overflow);
    shrink(result.submitTop, 60 * unit, overflow);
    return result;
}

double LoginLayoutMetrics::agreementBottom(double keyboard, double largestKeyboard, double unit)
{
    if (keyboard <= 0)
        return 100 * unit;
    if (largestKeyboard <= 0)
        return 20 * unit;
    // A keyboard at half its largest height gives t = 0.5, so 60 rpx; one taller than the largest
    // is held at 20.
    const double t = std::clamp(1 - keyboard / largestKeyboard, 0.0, 1.0);
    return (20 + 80 * t) * unit;
}

bool LoginLayoutMetrics::isNewMeasure(double stored, double measured)
{
    return std::abs(stored - measured) >= 0.5;
}

QmlLoginLayout::QmlLoginLayout(QObject *parent) : QObject(parent) {}

QVariantMap QmlLoginLayout::paddings(double fixedHeight, double available, double unit) const
{
    const LoginLayoutPaddings p = LoginLayoutMetrics::paddings(fixedHeight, available, unit);
    return {{QStringLiteral("titleTop"), p.titleTop},
            {QStringLiteral("titleBottom"), p.titleBottom},
            {QStringLiteral("submitTop"), p.submitTop}};
}

double QmlLoginLayout::agreementBottom(double keyboard, double largestKeyboard, double unit) const
{
    return LoginLayoutMetrics::agreementBottom(keyboard, largestKeyboard, unit);
}

bool QmlLoginLayout::isNewMeasure(double stored, double measured) const
{
    return LoginLayoutMetrics::isNewMeasure(stored, measured);
}

} // namespace movra::features::account

#include "moc_login_layout_metrics.cpp"

/*
 * Picks one of two shared instances by the big-words flag; the QML forms wrap the std::optional
 * ones, so both follow the same test of the flag.
 */
#include "core/theme/app_metrics.h"

namespace movra::core {

AppMetrics::AppMetrics(bool bigWords) : bigWords_(bigWords) {}

const AppMetrics &AppMetrics::of(bool bigWords)
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const AppMetrics on(true);
    static const AppMetrics off(false);
    return bigWords ? on : off;
}

std::optional<double> AppMetrics::bigOnlyOpt(double value) const
{
    if (!bigWords_)
        return std::nullopt;
    return value;
}

std::optional<AppBorderSide> AppMetrics::phoneticButtonBorderOpt(const QColor &color) const
{
    if (!bigWords_)
        return std::nullopt;
    return AppBorderSide{color, 2.0};
}

QVariant AppMetrics::bigOnly(double value) const
{
    const auto v = bigOnlyOpt(value);
    return v ? QVariant(*v) : QVariant();
}

QVariant AppMetrics::phoneticButtonBorder(const QColor &color) const
{
    const auto side = phoneticButtonBorderOpt(color);
    return side ? QVariant::fromValue(*side) : QVariant();
}

} // namespace movra::core

#include "moc_app_metrics.cpp"

/*
 * Derives the stops, the reversed copy and the QML colour array of a gradient; each result is a
 * new value and the gradient itself stays unchanged.
 */
#include "core/theme/app_linear_gradient.h"

#include <algorithm>

namespace movra::core {

QList<qreal> AppLinearGradient::resolvedStops() const
{
    if (!stops.isEmpty())
        return stops;
    QList<qreal> even;
    const qsizetype n = colors.size();
    // Three colours give 0, 0.5 and 1; a single colour gives 0, which avoids a division by zero.
    for (qsizetype i = 0; i < n; ++i)
        even.append(n > 1 ? qreal(i) / qreal(n - 1) : 0.0);
    return even;
}

AppLinearGradient AppLinearGradient::reversed() const
{
    AppLinearGradient r;
    r.colors = colors;
    std::reverse(r.colors.begin(), r.colors.end());
    r.begin = begin;
    r.end = end;
    return r;
}

QVariantList AppLinearGradient::colorList() const
{
    QVariantList list;
    list.reserve(colors.size());
    for (const QColor &c : colors)
        list.append(c);
    return list;
}

} // namespace movra::core

#include "moc_app_linear_gradient.cpp"

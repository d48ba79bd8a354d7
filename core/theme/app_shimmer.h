#pragma once

#include "core/theme/app_linear_gradient.h"

namespace movra::core {

// The moving highlight of skeleton placeholders: a gradient (base,
// highlight, base) swept once per duration from sweepFrom to sweepTo of the
// width, not reversed.
class AppShimmer
{
    Q_GADGET
    QML_VALUE_TYPE(appShimmer)
    Q_PROPERTY(movra::core::AppLinearGradient gradient MEMBER gradient CONSTANT)
    Q_PROPERTY(QColor baseColor READ baseColor CONSTANT)
    Q_PROPERTY(QColor highlightColor READ highlightColor CONSTANT)
    Q_PROPERTY(int durationMs MEMBER durationMs CONSTANT)
    Q_PROPERTY(qreal sweepFrom MEMBER sweepFrom CONSTANT)
    Q_PROPERTY(qreal sweepTo MEMBER sweepTo CONSTANT)

public:
    AppLinearGradient gradient;
    int durationMs = 1200;
    qreal sweepFrom = -0.5;
    qreal sweepTo = 1.5;

    QColor baseColor() const { return gradient.colors.value(0); }
    QColor highlightColor() const { return gradient.colors.value(1); }

    // base, highlight, base at 0.1, 0.3, 0.4 from (-1, -0.3) to (1, 0.3).
    static AppShimmer of(QRgb base, QRgb highlight);

    friend bool operator==(const AppShimmer &, const AppShimmer &) = default;
};

} // namespace movra::core

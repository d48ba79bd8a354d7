#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::shared {

// Segment widths of the cover-mode switch.
struct CoverModeWidth
{
    // x * itemFraction (default 0.3) clamped to [minWidth, maxWidth]
    // (defaults rpx 100 and rpx 150).
    static double widthFor(double x, std::optional<double> itemFraction = {}, std::optional<double> maxWidth = {},
                           std::optional<double> minWidth = {});
    // widthFor(screen width * 0.94 * 0.5).
    static double phoneItemWidth();
};

// CoverModeButtons.widthFor(x, { itemFraction, maxWidth, minWidth }) and
// phoneItemWidth() for the views.
class CoverModeMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double widthFor(double x, const QVariantMap &options = {}) const;
    Q_INVOKABLE double phoneItemWidth() const { return CoverModeWidth::phoneItemWidth(); }
};

} // namespace movra::shared

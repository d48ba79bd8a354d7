#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// A linear gradient. begin and end are points of the painted box in
// alignment units: x and y from -1 to 1, centre (0, 0), y downwards.
// stops is empty when the colours are spread evenly.
class AppLinearGradient
{
    Q_GADGET
    QML_VALUE_TYPE(appLinearGradient)
    Q_PROPERTY(QVariantList colors READ colorList CONSTANT)
    Q_PROPERTY(QList<qreal> stops MEMBER stops CONSTANT)
    Q_PROPERTY(QList<qreal> resolvedStops READ resolvedStops CONSTANT)
    Q_PROPERTY(QPointF begin MEMBER begin CONSTANT)
    Q_PROPERTY(QPointF end MEMBER end CONSTANT)

public:
    static constexpr QPointF topLeft{-1, -1};
    static constexpr QPointF topCenter{0, -1};
    static constexpr QPointF topRight{1, -1};
    static constexpr QPointF centerLeft{-1, 0};
    static constexpr QPointF centerRight{1, 0};
    static constexpr QPointF bottomLeft{-1, 1};
    static constexpr QPointF bottomCenter{0, 1};
    static constexpr QPointF bottomRight{1, 1};

    QList<QColor> colors;
    QList<qreal> stops;
    QPointF begin = centerLeft;
    QPointF end = centerRight;

    // The given stops, or the colours spread evenly from 0 to 1.
    QList<qreal> resolvedStops() const;
    // The same direction with the colours in reverse order and no stops.
    AppLinearGradient reversed() const;
    QVariantList colorList() const;

    friend bool operator==(const AppLinearGradient &, const AppLinearGradient &) = default;
};

} // namespace movra::core

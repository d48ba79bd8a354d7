/*
 * Holds one drop shadow as a plain value: C++ fills the public fields, also by position in brace
 * initialisers, and QML reads them as constant properties.
 */
#pragma once

#include <QColor>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// A drop shadow: colour, offset, blur radius and spread.
class AppBoxShadow
{
    Q_GADGET
    QML_VALUE_TYPE(appBoxShadow)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QPointF offset MEMBER offset CONSTANT)
    Q_PROPERTY(qreal blur MEMBER blur CONSTANT)
    Q_PROPERTY(qreal spread MEMBER spread CONSTANT)

public:
    // Invalid until set, unlike the zero numbers below.
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;

    friend bool operator==(const AppBoxShadow &, const AppBoxShadow &) = default;
};

} // namespace movra::core

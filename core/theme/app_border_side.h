#pragma once

#include <QColor>
#include <QtCore/qobjectdefs.h>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// One side of a border; width 0 means no border on that side.
class AppBorderSide
{
    Q_GADGET
    QML_VALUE_TYPE(appBorderSide)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(qreal width MEMBER width CONSTANT)
    Q_PROPERTY(bool isNone READ isNone CONSTANT)

public:
    QColor color = QColor::fromRgba(0xFF000000);
    qreal width = 0;

    bool isNone() const { return width <= 0; }
    friend bool operator==(const AppBorderSide &, const AppBorderSide &) = default;
};

} // namespace movra::core

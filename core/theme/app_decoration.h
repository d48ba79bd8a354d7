#pragma once

#include "core/theme/app_border_side.h"
#include "core/theme/app_box_shadow.h"
#include "core/theme/app_linear_gradient.h"

#include <QVariantList>

namespace movra::core {

// How a box is painted: fill colour or gradient, border sides, corner radius,
// shadows, and whether it is a circle.
class AppDecoration
{
    Q_GADGET
    QML_VALUE_TYPE(appDecoration)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool hasGradient MEMBER hasGradient CONSTANT)
    Q_PROPERTY(movra::core::AppLinearGradient gradient MEMBER gradient CONSTANT)
    Q_PROPERTY(movra::core::AppBorderSide top MEMBER top CONSTANT)
    Q_PROPERTY(movra::core::AppBorderSide right MEMBER right CONSTANT)
    Q_PROPERTY(movra::core::AppBorderSide bottom MEMBER bottom CONSTANT)
    Q_PROPERTY(movra::core::AppBorderSide left MEMBER left CONSTANT)
    Q_PROPERTY(bool hasBorder READ hasBorder CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
    Q_PROPERTY(QVariantList shadows READ shadowList CONSTANT)
    Q_PROPERTY(bool circle MEMBER circle CONSTANT)

public:
    QColor color = QColor::fromRgba(0x00000000);
    bool hasGradient = false;
    AppLinearGradient gradient;
    AppBorderSide top, right, bottom, left;
    qreal radius = 0;
    QList<AppBoxShadow> shadows;
    bool circle = false;

    bool hasBorder() const { return !top.isNone() || !right.isNone() || !bottom.isNone() || !left.isNone(); }
    QVariantList shadowList() const;

    // The same border side on all four sides.
    AppDecoration &withBorder(const AppBorderSide &side);

    friend bool operator==(const AppDecoration &, const AppDecoration &) = default;
};

} // namespace movra::core

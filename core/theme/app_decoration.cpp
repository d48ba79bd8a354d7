/*
 * Turns a decoration's shadows into a variant list for QML and sets all four border sides at once,
 * returning the decoration itself for chaining.
 */
#include "core/theme/app_decoration.h"

namespace movra::core {

QVariantList AppDecoration::shadowList() const
{
    QVariantList list;
    for (const AppBoxShadow &s : shadows)
        list.append(QVariant::fromValue(s));
    return list;
}

AppDecoration &AppDecoration::withBorder(const AppBorderSide &side)
{
    top = right = bottom = left = side;
    return *this;
}

} // namespace movra::core

#include "moc_app_decoration.cpp"

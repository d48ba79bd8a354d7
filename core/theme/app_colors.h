#pragma once

#include "core/theme/color_tokens.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// Linear blend of two colours, channel by channel (alpha included), rounded.
QColor lerpColor(const QColor &a, const QColor &b, double t);

// The named colour tokens of the theme. QML reads them as Theme.colors.<token>.
class AppColors
{
    Q_GADGET
    QML_VALUE_TYPE(appColors)
#define MOVRA_COLOR_PROPERTY(name, light, dark) Q_PROPERTY(QColor name MEMBER name CONSTANT)
    MOVRA_COLOR_TOKENS(MOVRA_COLOR_PROPERTY)
#undef MOVRA_COLOR_PROPERTY

public:
#define MOVRA_COLOR_FIELD(name, light, dark) QColor name;
    MOVRA_COLOR_TOKENS(MOVRA_COLOR_FIELD)
#undef MOVRA_COLOR_FIELD

    static const AppColors &light();
    static const AppColors &dark();

    // Every token blended between a and b at t.
    static AppColors lerp(const AppColors &a, const AppColors &b, double t);

    friend bool operator==(const AppColors &, const AppColors &) = default;
};

} // namespace movra::core

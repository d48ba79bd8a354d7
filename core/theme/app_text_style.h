#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// A named text style: a colour and, where set, a pixel size and a weight
// (0 = inherited from the surrounding text). Every style uses Inter.
class AppTextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(appTextStyle)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(qreal size MEMBER size CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(bool hasSize READ hasSize CONSTANT)
    Q_PROPERTY(bool hasWeight READ hasWeight CONSTANT)
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)

public:
    static constexpr const char *kFontFamily = "Inter";

    QColor color;
    qreal size = 0;
    int weight = 0;

    bool hasSize() const { return size > 0; }
    bool hasWeight() const { return weight > 0; }
    QString family() const { return QString::fromLatin1(kFontFamily); }
    // Inter with the pixel size and weight where the style sets them.
    QFont font() const;

    // Colour, and sizes and weights both sides set, blended at t; a value
    // only one side sets switches at the half-way point.
    static AppTextStyle lerp(const AppTextStyle &a, const AppTextStyle &b, double t);

    friend bool operator==(const AppTextStyle &, const AppTextStyle &) = default;
};

} // namespace movra::core

#pragma once

#include "core/theme/app_text_style.h"
#include "core/theme/text_style_tokens.h"

#include <QList>
#include <QVariantList>

namespace movra::core {

// The named text styles and style groups of the theme. QML reads them as
// Theme.textStyles.<style> and Theme.textStyles.<group>[index].
class AppTextStyles
{
    Q_GADGET
    QML_VALUE_TYPE(appTextStyles)
#define MOVRA_TEXT_STYLE_PROPERTY(name, lc, ls, lw, dc, ds, dw) \
    Q_PROPERTY(movra::core::AppTextStyle name MEMBER name CONSTANT)
    MOVRA_TEXT_STYLES(MOVRA_TEXT_STYLE_PROPERTY)
#undef MOVRA_TEXT_STYLE_PROPERTY
#define MOVRA_TEXT_GROUP_PROPERTY(name, count) Q_PROPERTY(QVariantList name READ name##List CONSTANT)
    MOVRA_TEXT_STYLE_GROUPS(MOVRA_TEXT_GROUP_PROPERTY)
#undef MOVRA_TEXT_GROUP_PROPERTY

public:
#define MOVRA_TEXT_STYLE_FIELD(name, lc, ls, lw, dc, ds, dw) AppTextStyle name;
    MOVRA_TEXT_STYLES(MOVRA_TEXT_STYLE_FIELD)
#undef MOVRA_TEXT_STYLE_FIELD
#define MOVRA_TEXT_GROUP_FIELD(name, count)                                                                  \
    QList<AppTextStyle> name;                                                                                \
    QVariantList name##List() const { return toVariantList(name); }
    MOVRA_TEXT_STYLE_GROUPS(MOVRA_TEXT_GROUP_FIELD)
#undef MOVRA_TEXT_GROUP_FIELD

    static const AppTextStyles &light();
    // Built once, on first use.
    static const AppTextStyles &dark();

    // Every style, and every style of every group, blended at t.
    static AppTextStyles lerp(const AppTextStyles &a, const AppTextStyles &b, double t);

    friend bool operator==(const AppTextStyles &, const AppTextStyles &) = default;

private:
    static QVariantList toVariantList(const QList<AppTextStyle> &styles);
};

} // namespace movra::core

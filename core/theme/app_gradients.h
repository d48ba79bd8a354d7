#pragma once

#include "core/theme/app_border_side.h"
#include "core/theme/app_box_shadow.h"
#include "core/theme/app_color_group.h"
#include "core/theme/app_decoration.h"
#include "core/theme/app_linear_gradient.h"
#include "core/theme/app_shimmer.h"
#include "core/theme/gradient_entries.h"

#include <QList>
#include <QVariant>

namespace movra::core {

// The named gradients, decorations, border sides, shadows and colour groups
// of the theme. QML reads them as Theme.gradients.<entry>: gradients,
// decorations, sides and shadows as value types, lists as arrays, colour
// groups as objects with one colour per member.
class AppGradients
{
    Q_GADGET
    QML_VALUE_TYPE(appGradients)
#define MOVRA_GRADIENT_PROPERTY(name, Type) Q_PROPERTY(QVariant name READ name##Qml CONSTANT)
    MOVRA_GRADIENT_ENTRIES(MOVRA_GRADIENT_PROPERTY)
#undef MOVRA_GRADIENT_PROPERTY
    Q_PROPERTY(movra::core::AppLinearGradient contentStudy READ contentStudy CONSTANT)
    Q_PROPERTY(QColor readingCourseAccent READ readingCourseAccent CONSTANT)
    Q_PROPERTY(QColor skeletonBaseColor READ skeletonBaseColor CONSTANT)
    Q_PROPERTY(QColor skeletonHighlightColor READ skeletonHighlightColor CONSTANT)
    Q_PROPERTY(movra::core::AppLinearGradient teamBannerReverse READ teamBannerReverse CONSTANT)

public:
#define MOVRA_GRADIENT_FIELD(name, Type)                                                                     \
    Type name;                                                                                               \
    QVariant name##Qml() const { return toQml(name); }
    MOVRA_GRADIENT_ENTRIES(MOVRA_GRADIENT_FIELD)
#undef MOVRA_GRADIENT_FIELD

    static const AppGradients &light();
    // Built once, on first use.
    static const AppGradients &dark();

    // Bottom-left to top-right, brand orange to light orange, in both sets.
    AppLinearGradient contentStudy() const;
    // The top border colour of the first course card; an empty list or a
    // first card without a top border is a programming error.
    QColor readingCourseAccent() const;
    QColor skeletonBaseColor() const { return skeletonShimmer.baseColor(); }
    QColor skeletonHighlightColor() const { return skeletonShimmer.highlightColor(); }
    // The team banner's colours in reverse order, same direction, no stops.
    AppLinearGradient teamBannerReverse() const { return teamBannerGradient.reversed(); }

    friend bool operator==(const AppGradients &, const AppGradients &) = default;

private:
    template <typename T>
    static QVariant toQml(const T &value)
    {
        return QVariant::fromValue(value);
    }
    static QVariant toQml(const AppColorGroup &group) { return group.toVariantMap(); }
    static QVariant toQml(const QList<QColor> &colors);
    template <typename T>
    static QVariant toQml(const QList<T> &values)
    {
        QVariantList list;
        list.reserve(values.size());
        for (const T &v : values)
            list.append(toQml(v));
        return list;
    }
};

} // namespace movra::core

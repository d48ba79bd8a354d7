#pragma once

#include "core/theme/app_border_side.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace movra::core {

// The metrics of the big-words flag. There are two constant instances, one
// per flag value; QML calls Theme.metrics.v(14, 16) and so on, and bindings
// follow the flag because Theme.metrics changes with it.
class AppMetrics : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool bigWords READ bigWords CONSTANT)

public:
    static const AppMetrics &of(bool bigWords);

    bool bigWords() const { return bigWords_; }

    // The big value when the flag is on, else the normal one.
    Q_INVOKABLE double v(double normal, double big) const { return bigWords_ ? big : normal; }
    // The value when the flag is on, else none.
    std::optional<double> bigOnlyOpt(double value) const;
    // A 2.0-wide border of that colour on all sides when the flag is on, else none.
    std::optional<AppBorderSide> phoneticButtonBorderOpt(const QColor &color) const;

    // The QML forms of the two above: undefined for none.
    Q_INVOKABLE QVariant bigOnly(double value) const;
    Q_INVOKABLE QVariant phoneticButtonBorder(const QColor &color) const;

private:
    explicit AppMetrics(bool bigWords);
    bool bigWords_;
};

} // namespace movra::core

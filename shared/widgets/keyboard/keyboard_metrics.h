#pragma once

#include "core/sizing/size_units.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// Size rules of the letter keyboard and the handwriting pad, in logical
// pixels for one window state (its width, rpx and layout mode).
namespace keyboard_metrics {

double keyMargin(const core::SizeUnits &units, bool isPad);
double designKeyWidth(const core::SizeUnits &units, bool isPadLandscape);
double keyHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad);
// At least 24 in pad landscape, however narrow the available width. Elsewhere
// a twelfth of the window, narrowed when the rows would not fit the
// available width.
double keyWidth(const core::SizeUnits &units, bool isPadLandscape, bool isPad, double availableWidth);
double letterKeyboardChromeHeight(const core::SizeUnits &units, bool isPad);
double letterKeyboardHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad);
double handwriteExtraHeight(const core::SizeUnits &units);
double handwriteCanvasHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad);

// The button height under a maximum keyboard height (none: unbounded) and
// the font size that goes with it.
double buttonHeight(const core::SizeUnits &units, bool isPadLandscape, bool isPad, double maxHeight,
                    double bottomInset);
double keyFontSize(const core::SizeUnits &units, bool isPadLandscape, double buttonHeight, double designHeight);

} // namespace keyboard_metrics

// The same rules for QML. Each takes the window's units, so that a binding
// that calls one follows the window: `import Movra.Shared.Widgets`,
// KeyboardMetrics.keyWidth(Sizing.units, ...).
class KeyboardMetricsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KeyboardMetrics)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double keyMargin(const movra::core::SizeUnits &units, bool isPad) const;
    Q_INVOKABLE double keyHeight(const movra::core::SizeUnits &units, bool isPadLandscape, bool isPad) const;
    Q_INVOKABLE double keyWidth(const movra::core::SizeUnits &units, bool isPadLandscape, bool isPad,
                                double availableWidth) const;
    Q_INVOKABLE double letterKeyboardChromeHeight(const movra::core::SizeUnits &units, bool isPad) const;
    Q_INVOKABLE double letterKeyboardHeight(const movra::core::SizeUnits &units, bool isPadLandscape,
                                            bool isPad) const;
    Q_INVOKABLE double handwriteCanvasHeight(const movra::core::SizeUnits &units, bool isPadLandscape,
                                             bool isPad) const;
    Q_INVOKABLE double buttonHeight(const movra::core::SizeUnits &units, bool isPadLandscape, bool isPad,
                                    double maxHeight, double bottomInset) const;
    Q_INVOKABLE double keyFontSize(const movra::core::SizeUnits &units, bool isPadLandscape, double buttonHeight,
                                   double designHeight) const;
};

} // namespace movra::shared

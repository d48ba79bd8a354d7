/*
 * Holds one process-wide set of display hints shared by C++ and QML; the setters signal only real
 * changes, so bindings are not re-evaluated for nothing.
 */
#include "shared/widgets/accessibility_hints.h"

#include <QJSEngine>

namespace movra::shared {

AccessibilityHints &AccessibilityHints::instance()
{
    static AccessibilityHints hints;
    return hints;
}

AccessibilityHints *AccessibilityHints::create(QQmlEngine *, QJSEngine *)
{
    AccessibilityHints *hints = &instance();
    // The object is a function-local static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(hints, QJSEngine::CppOwnership);
    return hints;
}

void AccessibilityHints::setReduceMotion(bool on)
{
    if (reduceMotion_ == on)
        return;
    reduceMotion_ = on;
    emit reduceMotionChanged();
}

void AccessibilityHints::setBoldText(bool on)
{
    if (boldText_ == on)
        return;
    boldText_ = on;
    emit boldTextChanged();
}

} // namespace movra::shared

#include "moc_accessibility_hints.cpp"

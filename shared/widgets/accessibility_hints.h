#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace movra::shared {

// The platform's accessibility requests that views follow: reduced motion
// (animations are skipped) and bold text (text is drawn at weight 700).
// The desktop build reads no system setting: both are false; tests set them.
// One object per process, the QML singleton AccessibilityHints included.
class AccessibilityHints : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool boldText READ boldText WRITE setBoldText NOTIFY boldTextChanged)

public:
    static AccessibilityHints &instance();
    static AccessibilityHints *create(QQmlEngine *, QJSEngine *);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    bool boldText() const { return boldText_; }
    void setBoldText(bool on);

signals:
    void reduceMotionChanged();
    void boldTextChanged();

private:
    AccessibilityHints() = default;

    bool reduceMotion_ = false;
    bool boldText_ = false;
};

} // namespace movra::shared

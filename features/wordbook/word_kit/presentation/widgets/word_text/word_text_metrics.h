#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The tip bubble's opacity `elapsedMs` after it appeared: in over 120 ms,
// held for 960 ms, out over 120 ms, then 0.
inline constexpr int kTipBubbleShowMs = 1200;
double tipBubbleOpacityAt(double elapsedMs);

// The tip bubble's rule for the views.
class WordTextMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tipBubbleShowMs READ tipBubbleShowMs CONSTANT)

public:
    using QObject::QObject;

    int tipBubbleShowMs() const { return kTipBubbleShowMs; }
    Q_INVOKABLE double tipBubbleOpacityAt(double elapsedMs) const;
};

} // namespace movra::features::wordbook

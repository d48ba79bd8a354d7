#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The font size of WordWithBg, in rpx, by the word's length in characters.
double wordWithBgFontRpx(qsizetype length, bool phone);

// The tip bubble's opacity `elapsedMs` after it appeared: in over 120 ms,
// held for 960 ms, out over 120 ms, then 0.
inline constexpr int kTipBubbleShowMs = 1200;
double tipBubbleOpacityAt(double elapsedMs);

// Where the dashes of a guide line start across `width`: every 10 logical
// pixels from 0, each 6 long, for every start left of the right edge.
inline constexpr double kGuideDashLength = 6;
QList<double> guideDashStarts(double width);

// The same rules for the views.
class WordTextMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tipBubbleShowMs READ tipBubbleShowMs CONSTANT)

public:
    using QObject::QObject;

    int tipBubbleShowMs() const { return kTipBubbleShowMs; }
    Q_INVOKABLE double wordWithBgFontRpx(const QString &word, bool phone) const;
    Q_INVOKABLE double tipBubbleOpacityAt(double elapsedMs) const;
};

} // namespace movra::features::wordbook

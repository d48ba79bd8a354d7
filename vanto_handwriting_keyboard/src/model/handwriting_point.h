#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace movra::handwriting {

// One sampled pen position inside the pad (logical pixels from its top-left
// corner) and its wall-clock time in milliseconds since the epoch.
struct HandwritingPoint
{
    double x = 0;
    double y = 0;
    qint64 t = 0;
    bool operator==(const HandwritingPoint &) const = default;
};

using HandwritingStroke = std::vector<HandwritingPoint>;
using HandwritingDrawing = std::vector<HandwritingStroke>;

struct HandwritingCandidate
{
    QString text;
    double score = 0;
    bool operator==(const HandwritingCandidate &) const = default;
    // "HandwritingCandidate(text, score)".
    QString toString() const
    {
        return QStringLiteral("HandwritingCandidate(%1, %2)").arg(text).arg(score);
    }
};

} // namespace movra::handwriting

#pragma once

// The two display settings of fast learning, stored as one JSON object
// {"showImage": bool, "showVideo": int} under "fastLearningSetting".

#include <QString>

#include <qglobal.h>

namespace movra::features::wordbook::fast_learning {

struct FastLearningSettings
{
    bool showImage = true;
    qint64 showVideo = 1; // 1 show, 2 hide

    // Never fails: text that is no JSON object, or a showImage that is not
    // a boolean, gives the defaults; showVideo is 2 only when it reads 2.
    static FastLearningSettings fromJsonText(const QString &text);
    QString toJsonText() const;

    bool operator==(const FastLearningSettings &) const = default;
};

} // namespace movra::features::wordbook::fast_learning

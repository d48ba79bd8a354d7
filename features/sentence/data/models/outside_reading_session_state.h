#pragma once

// What the extracurricular player shows of one chapter: the sentences with
// their words merged, the media and where playback stands.

#include "features/sentence/data/models/outside_reading_beans.h"

#include <QString>

#include <vector>

namespace movra::features::sentence {

struct OutsideReadingSessionState
{
    std::vector<BookCatalogueSentenceBean> sentences;
    bool playing = false;
    int coverIndex = 0;
    bool showGrammar = false;
    // 1 offers grammar colouring; -1 when the chapter gave none.
    qint64 grammarStatus = -1;
    int loopSelectId = 1;
    double speed = 1.0;
    QString mediaUrl;
    qint64 mediaType = 0;
    QString mediaImage;
    qint64 imgCount = 0;
    bool topImageExpand = true;
    int currentImgIndex = 0;
    qint64 duration = 0;
    qint64 currentTime = 0;
    QString catalogueName;

    bool operator==(const OutsideReadingSessionState &) const = default;
};

} // namespace movra::features::sentence

#pragma once

// Opens the fast-learning settings sheet over the page: two switches over
// the sheet's own copies of the values, each flip handed at once to the
// page model's setShowImage or setShowVideo.

#include <qcoro/qcorotask.h>

#include <QUrl>

class QObject;
class QQuickItem;

namespace movra::features::wordbook::fast_learning {

class FastLearningSettingSheet
{
public:
    FastLearningSettingSheet() = delete;

    static QUrl viewUrl();
    // Completes when the sheet closes. The video switch starts on exactly
    // when showVideo is 1.
    static QCoro::Task<void> show(QQuickItem *opener, QObject *pageModel, bool showImage, qint64 showVideo);
    // show() without waiting; a sheet that cannot open is logged.
    static void open(QQuickItem *opener, QObject *pageModel, bool showImage, qint64 showVideo);
};

} // namespace movra::features::wordbook::fast_learning

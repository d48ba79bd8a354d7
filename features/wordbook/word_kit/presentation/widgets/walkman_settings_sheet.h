#pragma once

// The walkman's settings sheet, which other wordbook pages open for their
// own settings: the content view at the bottom of the window in a sheet with
// 28 rpx top corners, scrolling when it is taller than the window; a tap
// above it or the back key closes it.

#include <qcoro/qcorotask.h>

#include <QUrl>
#include <QVariantMap>

class QQuickItem;

namespace movra::features::wordbook {

class WalkmanSettingsSheet
{
public:
    WalkmanSettingsSheet() = delete;

    static QUrl viewUrl();
    // `content` is made with `properties` inside the sheet. Completes when
    // the sheet closes; throws as AppDialogs::show does.
    static QCoro::Task<void> show(QQuickItem *opener, QUrl content, QVariantMap properties = {});
};

} // namespace movra::features::wordbook

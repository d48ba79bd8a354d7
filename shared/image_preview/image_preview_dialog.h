#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>

namespace movra::shared {

// A full-screen preview of one network picture over the dimmed page: pinch,
// wheel and drag zoom and pan; any tap closes it.
class ImagePreviewDialog
{
public:
    ImagePreviewDialog() = delete;

    // ImagePreviewDialog.qml of Movra.Shared.ImagePreview.
    static QUrl viewUrl();
    // Completes when the preview closes; at once, showing nothing, for an
    // empty address. Throws what AppDialogs::show throws.
    static QCoro::Task<void> show(QString url);
};

} // namespace movra::shared

#pragma once

// The photo framed as the avatar: a dialog over the whole window with the
// editor (AvatarCropEditor) and the toolbar "取消", "重置", "向左旋转",
// "确认". A tap outside does nothing. "确认" cuts the square on a worker
// (cropAvatar) and closes with the PNG; while it runs the toolbar, the
// editor and the back key are locked. A failure toasts "裁剪失败，请重试"
// and keeps the framing. UI thread.

#include "features/my/presentation/avatar_crop_processor.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::features::my {

class AvatarCropEditor;

class AvatarCropDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged)

public:
    // What runs the cut; cropAvatar on a worker unless replaced (tests).
    using Processor = std::function<QCoro::Task<QByteArray>(AvatarCropInput input, QImage keepAlive)>;

    explicit AvatarCropDialog(Processor processor = {}, QObject *parent = nullptr);

    static QUrl viewUrl();
    static QCoro::Task<std::optional<QByteArray>> show(QString path, Processor processor = {});

    bool processing() const { return processing_; }

    // The toolbar's and the back key's "取消": none, unless processing.
    Q_INVOKABLE void cancel(QObject *dialog, QQuickItem *view);
    // "确认": nothing while processing or before the photo is decoded.
    Q_INVOKABLE void confirm(QObject *dialog, QQuickItem *view, AvatarCropEditor *editor);
    QCoro::Task<void> runConfirm(QObject *dialog, QQuickItem *view, AvatarCropEditor *editor);

signals:
    void processingChanged();

private:
    void setProcessing(bool processing, QObject *dialog);

    Processor processor_;
    bool processing_ = false;
};

} // namespace movra::features::my

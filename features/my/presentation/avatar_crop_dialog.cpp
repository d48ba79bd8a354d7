/*
 * Runs the avatar crop as one awaited call: show() opens the view, hands it the photo path and
 * this object as "flow", and waits for its result. The view calls back cancel() or confirm();
 * confirm() reads the crop from the editor, has the processor cut it and closes the dialog with
 * the PNG that show() returns. The processing_ flag makes both calls return at once while a cut
 * runs.
 */
#include "features/my/presentation/avatar_crop_dialog.h"

#include "features/my/presentation/avatar_crop_editor.h"

#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/dialogs/current_dialog.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"
#include "platform/async/async.h"

#include <QPointer>
#include <QQuickItem>

#include <stdexcept>

namespace movra::features::my {

namespace {

// Copies of a QImage share one pixel buffer, so the copy in the lambda keeps the span valid until
// the work ends.
QCoro::Task<QByteArray> cropAvatarOnWorker(AvatarCropInput input, QImage keepAlive)
{
    // The span points into keepAlive's pixels, which the lambda holds.
    auto work = [input, keepAlive] { return cropAvatar(input); };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace

AvatarCropDialog::AvatarCropDialog(Processor processor, QObject *parent)
    : QObject(parent), processor_(processor ? std::move(processor) : Processor(cropAvatarOnWorker))
{}

QUrl AvatarCropDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/My/qml/AvatarCropDialog.qml"));
}

QCoro::Task<std::optional<QByteArray>> AvatarCropDialog::show(QString path, Processor processor)
{
    // Held by the coroutine's frame, so it outlives the wait below; the view gets only a raw
    // pointer.
    const auto dialog = std::make_unique<AvatarCropDialog>(std::move(processor));
    QVariantMap properties;
    properties.insert(QStringLiteral("source"), path);
    properties.insert(QStringLiteral("flow"), QVariant::fromValue<QObject *>(dialog.get()));
    // The view handles the back key itself, so that processing can lock it.
    shared::DialogOptions options;
    options.barrierDismissible = false;
    options.canPop = false;
    options.barrierOpacity = 0;
    options.routeName = QStringLiteral("AvatarCropDialog");
    auto showing = shared::AppDialogs::show(viewUrl(), std::move(properties), options);
    const std::optional<QVariant> result = co_await std::move(showing);
    // cancel() closes with an invalid QVariant, which ends up here as "no picture".
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    co_return result->toByteArray();
}

void AvatarCropDialog::setProcessing(bool processing, QObject *dialog)
{
    // Written before the early return, so the handle gets the value even when the flag does not
    // change.
    if (dialog)
        dialog->setProperty("busy", processing);
    if (processing == processing_)
        return;
    processing_ = processing;
    emit processingChanged();
}

void AvatarCropDialog::cancel(QObject *dialog, QQuickItem *view)
{
    if (processing_)
        return;
    shared::closeCurrentDialog(dialog, view, QVariant());
}

void AvatarCropDialog::confirm(QObject *dialog, QQuickItem *view, AvatarCropEditor *editor)
{
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would die with the temporary lambda.
    [](AvatarCropDialog *flow, QObject *handle, QQuickItem *item, AvatarCropEditor *edit) -> QCoro::Task<void> {
        co_await flow->runConfirm(handle, item, edit);
    }(this, dialog, view, editor);
}

QCoro::Task<void> AvatarCropDialog::runConfirm(QObject *dialog, QQuickItem *view, AvatarCropEditor *editor)
{
    if (processing_ || !editor)
        co_return;
    const QRectF crop = editor->cropRect();
    if (editor->status() != QStringLiteral("ready") || crop.isEmpty())
        co_return;
    const double rotation = editor->rotationDegrees();
    const QImage picture = editor->picture();
    // Flow, dialog and view may all be destroyed during the wait; the guarded pointers turn null
    // then.
    QPointer<AvatarCropDialog> self = this;
    QPointer<QObject> handle = dialog;
    QPointer<QQuickItem> shown = view;
    setProcessing(true, dialog);

    std::optional<QByteArray> png;
    try {
        // The processor gets no row stride, so rows must be packed at four bytes a pixel. Throwing
        // here takes the same path as a failed cut.
        if (picture.isNull() || picture.format() != QImage::Format_RGBA8888
            || picture.bytesPerLine() != qsizetype(picture.width()) * 4)
            throw std::logic_error("Avatar pixels unavailable");
        const AvatarCropInput input{std::span(picture.constBits(), std::size_t(picture.sizeInBytes())),
                                    picture.width(),
                                    picture.height(),
                                    rotation,
                                    std::min(crop.width(), crop.height()),
                                    crop.x(),
                                    crop.y()};
        auto cutting = processor_(input, picture);
        png = co_await std::move(cutting);
    } catch (...) {
        core::AppLog::operationFailed("AvatarCropDialog", "confirm", std::current_exception());
    }
    if (!self || !shown || !handle)
        co_return;
    if (!png) {
        setProcessing(false, handle.data());
        core::AppToast::show(QStringLiteral("裁剪失败，请重试"));
        co_return;
    }
    // processing_ stays true on success, so another confirm() or cancel() does nothing while the
    // dialog closes.
    handle->setProperty("busy", false);
    shared::closeCurrentDialog(handle.data(), shown.data(), *png);
}

} // namespace movra::features::my

#include "moc_avatar_crop_dialog.cpp"

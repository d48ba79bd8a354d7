/*
 * Shows a PDF link that can be copied or shared. show() keeps a PdfUrlModalFlow alive while the
 * modal is open, and the view's calls start its coroutines. A successful copy closes the modal,
 * whereas sharing leaves it open and holds `preparing` true until the callback ends. Failures
 * become toasts, provided the view still exists.
 */
#include "pdf_url_modal.h"

#include "app_dialogs.h"
#include "current_dialog.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/http/http_error.h"
#include "shared/utils/clipboard_copy.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace movra::shared {

namespace {
// Unset means the platform default, which is false.
std::optional<bool> pdfShareSupportedOverride;

QString pdfShareFailureText(const std::exception_ptr &error)
{
    // Rethrowing lets the catch clauses choose by type: response and HTTP errors get their own
    // text, anything else the general one. The pointer must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const core::ResponseError &) {
        return core::userFacingErrorMessage(error);
    } catch (const platform::HttpError &) {
        return core::userFacingErrorMessage(error);
    } catch (...) {
        return QStringLiteral("暂时无法打开微信，请稍后重试");
    }
}
} // namespace

QUrl PdfUrlModal::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/dialogs/qml/PdfUrlModal.qml"));
}

bool PdfUrlModal::shareSupported()
{
    // The desktop build has no WeChat share.
    return pdfShareSupportedOverride.value_or(false);
}

void PdfUrlModal::setShareSupportedForTests(std::optional<bool> supported)
{
    // std::nullopt restores the default. The flow's property is CONSTANT, so a change does not
    // notify a view that is already open.
    pdfShareSupportedOverride = supported;
}

QCoro::Task<void> PdfUrlModal::show(Share onShare, QString pdfUrl)
{
    const auto flow = std::make_unique<PdfUrlModalFlow>(std::move(onShare));
    QVariantMap properties{{QStringLiteral("pdfUrl"), pdfUrl},
                           {QStringLiteral("flow"), QVariant::fromValue<QObject *>(flow.get())}};
    const DialogOptions options{.barrierDismissible = true, .canPop = true, .barrierOpacity = 0.5};
    QUrl view = viewUrl();
    co_await AppDialogs::show(std::move(view), std::move(properties), options);
}

PdfUrlModalFlow::PdfUrlModalFlow(PdfUrlModal::Share onShare, QObject *parent)
    : QObject(parent)
    , onShare_(std::move(onShare))
{
}

void PdfUrlModalFlow::setPreparing(bool preparing)
{
    if (preparing == preparing_)
        return;
    preparing_ = preparing;
    emit preparingChanged();
}

void PdfUrlModalFlow::copy(const QString &pdfUrl, QObject *dialog, QQuickItem *view)
{
    copyLink(pdfUrl, dialog, view);
}

void PdfUrlModalFlow::share(QQuickItem *view)
{
    shareFile(view);
}

void PdfUrlModalFlow::close(QObject *dialog, QQuickItem *view)
{
    closeCurrentDialog(dialog, view, QVariant());
}

QCoro::Task<void> PdfUrlModalFlow::copyLink(QString pdfUrl, QObject *dialog, QQuickItem *view)
{
    // An empty link copies nothing and leaves the modal open.
    if (pdfUrl.isEmpty())
        co_return;
    // The view may vanish during the copy. No member is used after the wait, so the flow itself
    // needs no guard here.
    QPointer<QQuickItem> shown = view;
    QPointer<QObject> handle = dialog;
    try {
        co_await copyTextToClipboard(view, pdfUrl, QStringLiteral("已复制"));
        if (shown && handle)
            closeCurrentDialog(handle.data(), shown.data(), QVariant());
    } catch (...) {
        if (shown)
            core::AppToast::show(QStringLiteral("复制失败，请重试"));
    }
}

QCoro::Task<void> PdfUrlModalFlow::shareFile(QQuickItem *view)
{
    // One share at a time; further taps are ignored until `preparing` is cleared.
    if (preparing_)
        co_return;
    setPreparing(true);
    QPointer<PdfUrlModalFlow> self = this;
    QPointer<QQuickItem> shown = view;
    // Kept beyond the catch block so that success and failure pass the same checks below.
    std::exception_ptr failure;
    try {
        if (onShare_)
            co_await onShare_();
    } catch (...) {
        failure = std::current_exception();
    }
    // The flow may have been destroyed during the share, so this comes before any member is used.
    if (!self)
        co_return;
    // An error the user has already been told about gets no second toast.
    if (failure && shown && !core::wasNetworkErrorNotified(failure))
        core::AppToast::show(pdfShareFailureText(failure));
    if (shown)
        setPreparing(false);
}

} // namespace movra::shared

#include "moc_pdf_url_modal.cpp"

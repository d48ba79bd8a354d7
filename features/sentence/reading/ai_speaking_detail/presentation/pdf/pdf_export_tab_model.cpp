/*
 * Subscribes a QML component to the controller member chosen by its two ids, once the component is
 * complete. Notifications refresh state_ and emit stateChanged, while images(), currentIndex() and
 * generating() read the subscription's latest value when asked. Paging, exporting and retrying go
 * the other way, through the container, and their effects on the state come back through the
 * subscription.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/pdf/pdf_export_tab_model.h"

#include "shared/pdf/pdf_share_service.h"
#include "shared/widgets/dialogs/pdf_url_modal.h"
#include "shared/widgets/loading_overlay.h"

#include "core/logger/log_failure_report.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>

namespace movra::features::sentence::ai_speaking_detail {

namespace {

// Gives QML the page count alone, so 12 pictures make a count of 12; the pictures, the index and
// the generating flag have properties of their own.
QVariant pdfTabVariant(const PdfExportTabState &state)
{
    return QVariantMap{{QStringLiteral("count"), qsizetype(state.imgList.size())}};
}

// Runs the share with its own copies: the dialog may close (and drop its
// callback) while the share still runs.
QCoro::Task<void> sharePdf(std::shared_ptr<shared::PdfShareService> service, QString url, QString title)
{
    co_await service->share(std::move(url), std::move(title));
}

} // namespace

PdfExportTabModel::PdfExportTabModel(QObject *parent) : QObject(parent) {}

PdfExportTabModel::~PdfExportTabModel()
{
    // Ends listening while the object is still whole. Members are destroyed in reverse order, so
    // state_ would go before subscription_, and a late notification would write to it.
    subscription_ = {};
}

platform::Container *PdfExportTabModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void PdfExportTabModel::setBookId(qint64 bookId)
{
    if (bookId == key_.bookId)
        return;
    key_.bookId = bookId;
    emit keyChanged();
    // Before completion the key may be half set: bookId 7 with catalogueId still 0 would subscribe
    // as a scene book. componentComplete() makes the first subscription.
    if (complete_)
        watch();
}

void PdfExportTabModel::setCatalogueId(qint64 catalogueId)
{
    if (catalogueId == key_.catalogueId)
        return;
    key_.catalogueId = catalogueId;
    emit keyChanged();
    if (complete_)
        watch();
}

void PdfExportTabModel::setTitle(const QString &title)
{
    if (title == title_)
        return;
    title_ = title;
    emit titleChanged();
}

void PdfExportTabModel::componentComplete()
{
    complete_ = true;
    watch();
}

void PdfExportTabModel::watch()
{
    // The old subscription goes first, so without a container none is left for the previous key.
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(pdfExportTabControllerProvider(key_),
                                      [this](const platform::AsyncValue<PdfExportTabState> &) { readState(); });
        readState();
    }
}

void PdfExportTabModel::readState()
{
    if (!subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), pdfTabVariant);
    emit stateChanged();
}

const PdfExportTabState *PdfExportTabModel::shown() const
{
    return subscription_.isActive() ? subscription_.read().valueOrNull() : nullptr;
}

// Null unless subscribed, so the member reached is one that is being watched.
PdfExportTabController *PdfExportTabModel::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(pdfExportTabControllerProvider(key_).notifier());
}

QStringList PdfExportTabModel::images() const
{
    const PdfExportTabState *data = shown();
    return data ? data->imgList : QStringList{};
}

int PdfExportTabModel::currentIndex() const
{
    const PdfExportTabState *data = shown();
    return data ? data->currentImgIndex : 0;
}

bool PdfExportTabModel::generating() const
{
    const PdfExportTabState *data = shown();
    return data && data->generating;
}

void PdfExportTabModel::next()
{
    PdfExportTabController *owner = controller();
    if (!owner || !owner->next())
        core::AppToast::show(kLastPage);
}

void PdfExportTabModel::pre()
{
    PdfExportTabController *owner = controller();
    if (!owner || !owner->pre())
        core::AppToast::show(kFirstPage);
}

// The task has no caller to await it, so its failure is handed to the log here.
void PdfExportTabModel::exportPdf()
{
    platform::runAndReport(runExport(), core::logFailureAs(QStringLiteral("PdfExportTab.export 失败")));
}

QCoro::Task<void> PdfExportTabModel::runExport()
{
    // The model may be destroyed during the request, for instance when the tab closes; self then
    // turns null.
    const QPointer<PdfExportTabModel> self(this);
    PdfExportTabController *owner = controller();
    const PdfExportTabState *data = shown();
    platform::Container *scope = container();
    if (!owner || !data || data->generating || !scope)
        co_return;
    // Keeps the auto-disposed controller alive until the coroutine ends, so owner is still valid
    // after the wait even when its last watcher has gone.
    const auto keep = owner->retain();
    const auto service = scope->read(shared::pdfShareServiceProvider);
    const QString title = title_;
    // Set before the wait, so that a second call finds data->generating true and returns.
    owner->setGenerating(true);
    shared::LoadingOverlay::instance().show(kPreparing);
    const std::optional<QString> address = co_await owner->vocabularyPdfExport(key_.bookId);
    // Comes before the self check, so the flag and the overlay are cleared even when the model is
    // gone.
    owner->setGenerating(false);
    shared::LoadingOverlay::instance().dismiss();
    if (!self)
        co_return;
    const QString url = address.value_or(QString()).trimmed();
    if (url.isEmpty()) {
        core::AppToast::show(kFailed);
        co_return;
    }
    auto share = [service, url, title] { return sharePdf(service, url, title); };
    if (showDialog_)
        co_await showDialog_(std::move(share), url);
    else
        co_await shared::PdfUrlModal::show(std::move(share), url);
}

void PdfExportTabModel::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(pdfExportTabControllerProvider(key_));
}

} // namespace movra::features::sentence::ai_speaking_detail

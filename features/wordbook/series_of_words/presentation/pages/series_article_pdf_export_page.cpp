/*
 * Runs the PDF export page: turns the watched export state into a variant map for the view and
 * passes the user's choice and export request on to the controller. The watch begins in
 * componentComplete, so the route's record must be set before then. From there each new state
 * comes through readState, which refreshes the map and opens the address dialog when showPdfModal
 * goes from down to up. When the dialog ends, the controller is told, provided the page still
 * exists.
 */
#include "features/wordbook/series_of_words/presentation/pages/series_article_pdf_export_page.h"

#include "shared/pdf/pdf_share_service.h"
#include "shared/widgets/dialogs/pdf_url_modal.h"

#include "core/config/app_config.h"
#include "core/logger/log_failure_report.h"
#include "core/outside_address/outside_address_rule.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>
#include <QUrl>

#include <array>
#include <memory>

namespace movra::features::wordbook::series_of_words {

namespace {

struct Template
{
    const char *label;
    const char *picture;
};

// The position here is the seriesOfWordIndex of the state and the position in previews_, so
// reordering the entries changes what a stored choice means. A third entry would also need
// readState to pick its preview.
constexpr std::array<Template, 2> kTemplates{{
    {"包含中文翻译", "pdf-demo/wordWritingTypeOne.png"},
    {"纯英文", "pdf-demo/wordWritingTypeTwo.png"},
}};

struct HostOverride
{
    // Absent means the configured static host. A present but empty text still overrides it, as
    // value_or looks only at presence.
    std::optional<QString> host;
    bool allowLoopbackHttp = false;
};

HostOverride &hostOverride()
{
    // One value for the whole process, read when a page is constructed, so a change reaches only
    // pages made afterwards.
    static HostOverride override;
    return override;
}

SeriesArticlePdfExportKey keyOf(const router::SeriesArticlePdfExportParams &params)
{
    // The title is left out, so two records that differ only in title lead to the same key.
    return {.writingId = params.writingId, .courseTestArticle = params.courseTestArticle};
}

// The share runs with its own copies: the dialog may close (and drop its
// callback) while it still runs.
QCoro::Task<void> sharePdf(std::shared_ptr<shared::PdfShareService> service, QString url, QString title)
{
    co_await service->share(std::move(url), std::move(title));
}

} // namespace

SeriesArticlePdfExportPage::SeriesArticlePdfExportPage(QObject *parent)
    : QObject(parent),
      previews_(previewUrls(staticHost(), hostOverride().allowLoopbackHttp || core::buildAllowsLoopbackHttp()))
{
}

SeriesArticlePdfExportPage::~SeriesArticlePdfExportPage()
{
    // Ends the watch while every member still exists. state_ is declared after subscription_ and
    // would be destroyed before it, although the listener writes to it.
    subscription_ = {};
}

QStringList SeriesArticlePdfExportPage::previewUrls(const QString &host, bool allowLoopbackHttp)
{
    QStringList urls;
    for (const Template &entry : kTemplates) {
        const QString url = core::staticResourceUrl(QLatin1String(entry.picture), host);
        const auto address =
            url.isEmpty() ? std::nullopt : core::mediaFetchAddress(QUrl(url), allowLoopbackHttp);
        // A refused address adds an empty text instead of being skipped, so the list keeps one
        // entry per template and the indexes still match.
        urls << (address ? address->toString() : QString());
    }
    return urls;
}

QString SeriesArticlePdfExportPage::staticHost()
{
    return hostOverride().host.value_or(core::staticResourceUrl());
}

void SeriesArticlePdfExportPage::setStaticHostForTests(std::optional<QString> host, bool allowLoopbackHttp)
{
    hostOverride() = {std::move(host), allowLoopbackHttp};
}

void SeriesArticlePdfExportPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Before completion the container is only stored, and componentComplete starts the watch with
    // it. Null goes back to the engine's container.
    if (started_)
        watch();
}

QVariant SeriesArticlePdfExportPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void SeriesArticlePdfExportPage::setRouteParams(const QVariant &params)
{
    // Once started the record stays fixed. A value of another type leaves an earlier record in
    // place and sends no signal.
    if (started_ || !params.canConvert<router::SeriesArticlePdfExportParams>())
        return;
    params_ = params.value<router::SeriesArticlePdfExportParams>();
    emit routeParamsChanged();
}

platform::Container *SeriesArticlePdfExportPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

SeriesArticlePdfExportController *SeriesArticlePdfExportPage::controller() const
{
    platform::Container *scope = container();
    // Null also while nothing is watched, so the callers must check before they use it.
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(seriesArticlePdfExportControllerProvider(keyOf(*params_)).notifier());
}

void SeriesArticlePdfExportPage::componentComplete()
{
    started_ = true;
    watch();
}

void SeriesArticlePdfExportPage::watch()
{
    // The old subscription goes first, so without a container or record the page is left unwatched
    // and controller() gives null.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    subscription_ = scope->listen(seriesArticlePdfExportControllerProvider(keyOf(*params_)),
                                  [this](const SeriesArticlePdfExportState &) { readState(); });
    // Only a later rise opens the dialog, not a flag already up.
    modalRaised_ = subscription_.read().showPdfModal;
    // Fills the map from the value already present instead of waiting for the next change.
    readState();
}

void SeriesArticlePdfExportPage::readState()
{
    if (!subscription_.isActive())
        return;
    const SeriesArticlePdfExportState &data = subscription_.read();
    QVariantList options;
    for (std::size_t i = 0; i < kTemplates.size(); ++i) {
        options.push_back(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(kTemplates[i].label)},
                                      {QStringLiteral("selected"), data.seriesOfWordIndex == int(i)}});
    }
    // An index other than 0 shows the second preview: 2 gives 1, while neither option is then
    // marked as selected.
    const int shown = data.seriesOfWordIndex == 0 ? 0 : 1;
    state_ = QVariantMap{{QStringLiteral("seriesOfWordIndex"), data.seriesOfWordIndex},
                         {QStringLiteral("loadingExport"), data.loadingExport},
                         {QStringLiteral("preview"), previews_.value(shown)},
                         {QStringLiteral("options"), options}};
    emit stateChanged();
    // Compares with the flag of the previous read: down, up, up, down, up opens two dialogs. The
    // new flag is stored before the dialog starts, so a state read meanwhile with the flag still
    // up opens no second one.
    const bool rose = data.showPdfModal && !modalRaised_;
    modalRaised_ = data.showPdfModal;
    if (rose)
        platform::runAndReport(showPdfUrlModal(),
                               core::logFailureAs(QStringLiteral("SeriesArticlePdfExport.showPdfUrlModal 失败")));
}

void SeriesArticlePdfExportPage::choose(int index)
{
    if (SeriesArticlePdfExportController *owner = controller())
        owner->seriesOfWordChange(index);
}

void SeriesArticlePdfExportPage::exportPdf()
{
    if (SeriesArticlePdfExportController *owner = controller())
        platform::runAndReport(owner->exportPDF(),
                               core::logFailureAs(QStringLiteral("SeriesArticlePdfExport.exportPDF 失败")));
}

QCoro::Task<void> SeriesArticlePdfExportPage::showPdfUrlModal()
{
    // The page may be destroyed while the dialog is open, so after the wait this pointer is
    // checked before any member is used.
    const QPointer<SeriesArticlePdfExportPage> self(this);
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive() || !params_)
        co_return;
    // Address, title and service are copied before the wait, so the share uses what was current
    // when the dialog opened.
    const QString url = subscription_.read().pdfUrl;
    const QString title = params_->title;
    const auto service = scope->read(shared::pdfShareServiceProvider);
    ++dialogsShown_;
    emit dialogsShownChanged();
    auto showing = shared::PdfUrlModal::show([service, url, title] { return sharePdf(service, url, title); }, url);
    co_await std::move(showing);
    if (!self)
        co_return;
    // Looked up again, as the container or the watch may have changed during the wait.
    if (SeriesArticlePdfExportController *owner = controller())
        owner->closePdfModal();
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_series_article_pdf_export_page.cpp"

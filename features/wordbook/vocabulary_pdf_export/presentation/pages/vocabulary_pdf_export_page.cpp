/*
 * Connects the QML page to the export controller of its route parameters. Once the component is
 * complete it subscribes to the controller's state, turns each state it reads into a variant map
 * for the view, and passes the user's actions back to the controller. The same reading of the
 * state watches showPdfModal: when the flag goes from down to up, the address dialog opens, and
 * when that dialog ends the controller is told to lower the flag. Route parameters must be set
 * before completion, because they select the controller and are then kept.
 */
#include "vocabulary_pdf_export_page.h"

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_options.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_controller.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/widgets/word_pdf_cell.h"

#include "shared/pdf/pdf_share_service.h"
#include "shared/widgets/dialogs/pdf_url_modal.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QPointer>
#include <QVariant>

#include <memory>

namespace movra::features::wordbook::vocabulary_pdf_export {

namespace {

using State = platform::AsyncValue<VocabularyPdfExportState>;

// The sample picture templates and the day table; any other template (an
// unknown one included) previews as the normal table.
QString previewOf(std::optional<VocabularyPdfType> type)
{
    switch (type.value_or(VocabularyPdfType::all)) {
    case VocabularyPdfType::bilingual:
        return QStringLiteral("bilingual");
    case VocabularyPdfType::sentence:
        return QStringLiteral("sentence");
    case VocabularyPdfType::theme:
        return QStringLiteral("theme");
    case VocabularyPdfType::phonics:
        return QStringLiteral("phonics");
    // Covers all, chinese and english, which differ from the normal table in their cells and not
    // in the layout.
    default:
        return QStringLiteral("normal");
    }
}

QVariantList filtersOf(const std::vector<PdfFilterItem> &filters)
{
    QVariantList list;
    for (const PdfFilterItem &filter : filters) {
        QVariantList options;
        for (const PdfTypeBean &option : filter.options) {
            // A missing key becomes an invalid QVariant, so the view can tell it from an empty
            // key; a missing name becomes plain empty text.
            options.push_back(QVariantMap{{QStringLiteral("key"), option.key ? QVariant(*option.key) : QVariant()},
                                          {QStringLiteral("name"), option.name.value_or(QString())}});
        }
        list.push_back(QVariantMap{{QStringLiteral("title"), filter.title},
                                   {QStringLiteral("content"), filter.content},
                                   {QStringLiteral("contentKey"), filter.contentKey},
                                   {QStringLiteral("iconShow"), filter.iconShow},
                                   {QStringLiteral("options"), options}});
    }
    return list;
}

// Runs the share with its own copies: the dialog may close (and drop its
// callback) while the share still runs.
QCoro::Task<void> sharePdf(std::shared_ptr<shared::PdfShareService> service, QString url, QString title)
{
    co_await service->share(std::move(url), std::move(title));
}

} // namespace

VocabularyPdfExportPage::VocabularyPdfExportPage(QObject *parent) : QObject(parent) {}

VocabularyPdfExportPage::~VocabularyPdfExportPage()
{
    // Ends the listening first. state_ is declared after subscription_ and so would be destroyed
    // before it, while the listener's callback writes to state_.
    subscription_ = {};
}

QCoro::Task<void> VocabularyPdfExportPage::push(platform::Router &router, router::VocabularyPdfExportRouteParams params)
{
    auto pushing = params.push(router);
    co_await std::move(pushing);
}

QString VocabularyPdfExportPage::shareTitle(const QString &nowDate)
{
    return nowDate.isEmpty() ? QStringLiteral("Movra") : QStringLiteral("Movra_") + nowDate;
}

QVariant VocabularyPdfExportPage::stateVariant(const VocabularyPdfExportState &state)
{
    // The state holds raw wire texts. An unknown one gives no value here, which previews as the
    // normal table and compares unequal to chinese below.
    const auto type = vocabularyPdfTypeFromWireValue(state.pdfType);
    const auto setting = vocabularyPdfSettingTypeFromWireValue(state.settingType);
    const QString preview = previewOf(type);
    // This template leaves the meaning column blank, even for rows that have a meaning.
    const bool chinese = type == VocabularyPdfType::chinese;
    QVariantList rows;
    for (const PdfTableRow &row : state.tableRows) {
        const WordPdfCellContent cell = wordPdfCellOf(type, setting, state.phonetic, row.data);
        rows.push_back(QVariantMap{
            {QStringLiteral("indexText"), row.indexText},
            {QStringLiteral("hasWord"), row.hasWord},
            {QStringLiteral("meaning"), chinese ? QString() : row.data.meaning.value_or(QString())},
            {QStringLiteral("cell"), wordPdfCellVariant(cell)}});
    }
    // The sample pictures do not depend on the page, so the pager is hidden for them; "normal" and
    // "phonics" keep it.
    const bool picture = preview == u"bilingual" || preview == u"sentence" || preview == u"theme";
    return QVariantMap{{QStringLiteral("filters"), filtersOf(state.filterList)},
                       {QStringLiteral("preview"), preview},
                       {QStringLiteral("showPager"), !picture},
                       {QStringLiteral("wordSetting"), setting ? wireValue(*setting) : QString()},
                       {QStringLiteral("page"), state.page},
                       {QStringLiteral("count"), state.count},
                       {QStringLiteral("nowDate"), state.nowDate},
                       {QStringLiteral("loadingExport"), state.loadingExport},
                       {QStringLiteral("rows"), rows}};
}

// Before completion the pointer is just stored and componentComplete() subscribes later. After
// completion the page subscribes anew, in the new container. The page does not own the container.
void VocabularyPdfExportPage::setContainer(platform::Container *container)
{
    container_ = container;
    if (started_)
        watch();
}

QVariant VocabularyPdfExportPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

// Ignored once the component is complete: watch() and controller() both use params_ as the
// provider key, and a late change would make the actions address a different controller from the
// one being watched. A value of another type is ignored too, without a signal.
void VocabularyPdfExportPage::setRouteParams(const QVariant &params)
{
    if (started_ || !params.canConvert<router::VocabularyPdfExportRouteParams>())
        return;
    params_ = params.value<router::VocabularyPdfExportRouteParams>();
    emit routeParamsChanged();
}

platform::Container *VocabularyPdfExportPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Requires an active subscription, so an action reaches the controller the page is listening to.
// Callers treat null as nothing to do.
VocabularyPdfExportController *VocabularyPdfExportPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(vocabularyPdfExportControllerProvider(*params_).notifier());
}

void VocabularyPdfExportPage::componentComplete()
{
    started_ = true;
    watch();
}

void VocabularyPdfExportPage::watch()
{
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    subscription_ = scope->listen(vocabularyPdfExportControllerProvider(*params_),
                                  [this](const State &) { readState(); });
    // Only a later rise opens the dialog, not a flag already up.
    const VocabularyPdfExportState *data = subscription_.read().valueOrNull();
    // Taken before readState() so that a flag already up is no rise. With the flag up at
    // subscription, modalRaised_ is true and no dialog opens; after it falls and rises again, one
    // does.
    modalRaised_ = data && data->showPdfModal;
    readState();
}

// Runs for the first reading and for each notification of the subscription: publishes the new view
// value, then looks for a rise of the dialog flag. Without a state value the flag counts as down.
void VocabularyPdfExportPage::readState()
{
    if (!subscription_.isActive())
        return;
    const State &value = subscription_.read();
    const VocabularyPdfExportState *data = value.valueOrNull();
    state_ = shared::QmlAsyncValue::from(value, &VocabularyPdfExportPage::stateVariant);
    emit stateChanged();
    const bool raised = data && data->showPdfModal;
    const bool rose = raised && !modalRaised_;
    // Stored before the dialog starts, so a state change arriving while it opens is not taken for
    // a second rise.
    modalRaised_ = raised;
    if (rose)
        platform::runAndReport(showPdfUrlModal(), core::logFailureAs(QStringLiteral("VocabularyPdfExport.showPdfUrlModal 失败")));
}

QCoro::Task<void> VocabularyPdfExportPage::showPdfUrlModal()
{
    // The page can be destroyed while the dialog is open, so it is checked through this pointer
    // after the wait.
    const QPointer<VocabularyPdfExportPage> self(this);
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        co_return;
    const VocabularyPdfExportState *data = subscription_.read().valueOrNull();
    // Address and title are copied now; the open dialog keeps them when the state changes
    // underneath it.
    const QString url = data ? data->wordPdfUrl : QString();
    const QString title = shareTitle(data ? data->nowDate : QString());
    const auto service = scope->read(shared::pdfShareServiceProvider);
    ++dialogsShown_;
    emit dialogsShownChanged();
    auto showing = shared::PdfUrlModal::show([service, url, title] { return sharePdf(service, url, title); }, url);
    co_await std::move(showing);
    // With the page gone, no member may be touched, so the flag is left as it is.
    if (!self)
        co_return;
    // The controller is looked up again because the container or subscription may have changed
    // during the wait. Lowering the flag matters: the next export raises it again, and without a
    // fall in between that would not count as a rise.
    if (VocabularyPdfExportController *owner = controller())
        owner->closePdfModal();
}

void VocabularyPdfExportPage::retry(const QJSValue &resolve)
{
    // The lambda captures nothing: page and callback are parameters, which the coroutine keeps in
    // its frame, whereas captures would vanish with the temporary lambda at the first suspension.
    [](QPointer<VocabularyPdfExportPage> page, QJSValue answer) -> QCoro::Task<void> {
        if (VocabularyPdfExportController *owner = page ? page->controller() : nullptr) {
            // Holds the controller until its retry has finished, even if the page goes away
            // meanwhile.
            const auto keep = owner->retain();
            co_await owner->retry();
        }
        // Answers also when there was no controller or the build failed, since the controller
        // turns a failed build into an error state. A destroyed page gets no answer.
        if (page && answer.isCallable())
            answer.call();
    }(this, resolve);
}

// Starts the change without waiting for it; an exception that leaves the controller's task is
// logged.
void VocabularyPdfExportPage::selectFilter(int index, const QString &key)
{
    if (VocabularyPdfExportController *owner = controller())
        platform::runAndReport(owner->selectFilter(index, key),
                               core::logFailureAs(QStringLiteral("VocabularyPdfExport.selectFilter 失败")));
}

void VocabularyPdfExportPage::changeIconShow(int index)
{
    if (VocabularyPdfExportController *owner = controller())
        owner->changeIconShow(index);
}

void VocabularyPdfExportPage::pageClick(const QString &direction)
{
    if (VocabularyPdfExportController *owner = controller())
        owner->pageClick(direction);
}

void VocabularyPdfExportPage::exportPdf()
{
    if (VocabularyPdfExportController *owner = controller())
        platform::runAndReport(owner->exportPDF(),
                               core::logFailureAs(QStringLiteral("VocabularyPdfExport.exportPDF 失败")));
}

} // namespace movra::features::wordbook::vocabulary_pdf_export

#include "moc_vocabulary_pdf_export_page.cpp"

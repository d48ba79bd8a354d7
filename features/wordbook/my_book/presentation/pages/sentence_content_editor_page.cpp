/*
 * Shows the sentences of a wordbook by page tabs and lets the user move, edit, delete and add
 * them. The route parameters must be set before componentComplete, which subscribes to the
 * controller's provider; from then on stateArrived feeds the rows, the tab controller and the
 * bound properties. User actions go back to the controller as tasks whose failures are logged. The
 * edit, delete and add flows wait for a dialog or another page in between, so after the wait they
 * check that this page still exists and look the controller up again.
 */
#include "features/wordbook/my_book/presentation/pages/sentence_content_editor_page.h"

#include "features/wordbook/my_book/presentation/pages/add_sentence_page.h"
#include "features/wordbook/my_book/presentation/providers/sentence_content_editor_controller.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/theme/app_theme.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/qml_async_value.h"

#include <QQuickItem>

namespace movra::features::wordbook::my_book {

namespace {

// The page is not captured, so a report can arrive after it is gone. `flow` is stored as a
// pointer, which is why the callers pass string literals.
platform::FailureReport editorPageReport(const char *flow)
{
    return [flow](std::exception_ptr failure) {
        core::AppLog::warning(QStringLiteral("SentenceContentEditorPage.") + QString::fromLatin1(flow)
                              + QStringLiteral(" 失败: ") + core::errorText(failure));
    };
}

} // namespace

std::vector<SentenceRow> sentenceRowsOf(const SentenceContentEditorState &state)
{
    std::vector<SentenceRow> rows;
    rows.reserve(state.sentenceList.size());
    for (std::size_t i = 0; i < state.sentenceList.size(); ++i) {
        const shared::UnitSentenceInfoBean &sentence = state.sentenceList[i];
        // The row key uses the sentence's own order number when there is one, else its position. A
        // sentence with showOrder 4 at index 0 gets "sentence-4"; one without showOrder at index 2
        // gets "sentence-2".
        rows.push_back({QStringLiteral("sentence-%1").arg(sentence.showOrder.value_or(static_cast<qint64>(i))),
                        sentence.nameEn.value_or(QString()), sentence.nameCn.value_or(QString())});
    }
    return rows;
}

// The names shift by one level on the way: the title becomes the book name, and the params'
// bookName becomes the unit name. A book id of 12 is sent as the text "12". `state` may be null
// and may have no current page; pageName then keeps its default.
router::AddSentenceParams addSentenceParamsOf(const router::SentenceContentEditorParams &params,
                                              const SentenceContentEditorState *state)
{
    router::AddSentenceParams add;
    add.bookData.bookId = QString::number(params.bookId);
    add.bookData.bookName = params.title;
    add.bookData.unitName = params.bookName;
    if (state) {
        if (const auto *page = state->currentPage())
            add.bookData.pageName = page->pageName.value_or(QString());
    }
    add.bookData.type = QStringLiteral("1");
    return add;
}

// Fills dialogs_ with the app's real dialogs. The edit and delete flows call them through these
// members, so a different function can take their place without a change to the flows.
SentenceContentEditorPage::SentenceContentEditorPage(QObject *parent)
    : QObject(parent), rows_(new SentenceRowsModel(this))
{
    dialogs_.confirm = [](QString title, QString message, shared::ConfirmOptions options) {
        return shared::ConfirmPopupDialog::show(std::move(title), std::move(message), std::move(options));
    };
    dialogs_.edit = [](QString sentence, QString translation, QQuickItem *opener) {
        return showEditDialog(std::move(sentence), std::move(translation), opener);
    };
}

// The listener calls stateArrived on this object, so the subscription is dropped in the
// destructor's body, while the other members are still alive.
SentenceContentEditorPage::~SentenceContentEditorPage() { subscription_ = {}; }

QCoro::Task<QVariant> SentenceContentEditorPage::push(platform::Router &router,
                                                      router::SentenceContentEditorParams params)
{
    return params.push(router);
}

QUrl SentenceContentEditorPage::editDialogUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/widgets/qml/SentenceContentEditDialog.qml"));
}

// Opens the edit dialog and waits for it to close. The result is the pair (sentence, translation),
// in that order. A dialog closed without a value, or with one that is not a map, gives nullopt,
// which callers take as "change nothing"; a key missing from the map gives an empty text. A tap
// outside does not close the dialog.
QCoro::Task<std::optional<std::pair<QString, QString>>>
SentenceContentEditorPage::showEditDialog(QString sentence, QString translation, QQuickItem *opener)
{
    const QVariantMap properties{{QStringLiteral("sentence"), sentence},
                                 {QStringLiteral("translation"), translation}};
    const shared::DialogOptions options{.barrierDismissible = false, .opener = opener};
    auto showing = shared::AppDialogs::show(editDialogUrl(), properties, options);
    const std::optional<QVariant> closed = co_await std::move(showing);
    if (!closed || !closed->canConvert<QVariantMap>())
        co_return std::nullopt;
    const QVariantMap texts = closed->toMap();
    co_return std::make_pair(texts.value(QStringLiteral("sentence")).toString(),
                             texts.value(QStringLiteral("translation")).toString());
}

QVariant SentenceContentEditorPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

// Parameters of another type are ignored, and so is any change once the subscription is active.
// The provider is looked up by params_, so replacing them later would make controller() address a
// different controller from the one listened to.
void SentenceContentEditorPage::setRouteParams(const QVariant &params)
{
    if (subscription_.isActive() || !params.canConvert<router::SentenceContentEditorParams>())
        return;
    params_ = params.value<router::SentenceContentEditorParams>();
    emit paramsChanged();
}

platform::Container *SentenceContentEditorPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QQuickItem *SentenceContentEditorPage::pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

// Null until componentComplete has subscribed, which also ensures that the controller read here
// belongs to the provider this page listens to.
SentenceContentEditorController *SentenceContentEditorPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(sentenceContentEditorControllerProvider(*params_).notifier());
}

// QML calls this after the initial property values are set, so params_ can be relied on here and
// not in the constructor. Without a container or parameters the page never subscribes, and
// controller() stays null.
void SentenceContentEditorPage::componentComplete()
{
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    subscription_ = scope->listen(sentenceContentEditorControllerProvider(*params_),
                                  [this](const platform::AsyncValue<SentenceContentEditorState> &value) {
                                      stateArrived(value);
                                  });
    stateArrived(subscription_.read());
}

// An error may come with older data still in the value. Rows and tabs are then left as they were,
// but stateChanged is emitted all the same so that body() can turn to "error".
void SentenceContentEditorPage::stateArrived(const platform::AsyncValue<SentenceContentEditorState> &value)
{
    state_ = value;
    if (const SentenceContentEditorState *now = value.valueOrNull(); now && !value.hasError()) {
        rows_->setRows(sentenceRowsOf(*now));
        syncTabController(static_cast<int>(now->pageList.size()), now->currentPageIndex);
    }
    emit stateChanged();
}

// The tab controller is replaced only when the number of pages changes; otherwise just its index
// moves. Going from 3 pages to 4 makes a new controller of length 4 and announces it, while going
// from page 0 to page 2 of the same 3 keeps the object the view is bound to. A count of 0 leaves
// the present controller alone.
void SentenceContentEditorPage::syncTabController(int count, int index)
{
    if (count <= 0)
        return;
    if (!tabs_ || tabs_->length() != count) {
        tabs_ = shared::replaceTabController(count, tabs_, this, index, [this](int selected) { switchPage(selected); });
        emit tabControllerChanged();
    }
    shared::syncTabIndex(*tabs_, index);
}

QString SentenceContentEditorPage::body() const
{
    // The error is tested first, so a failed load shows the error body even if older data is still
    // held.
    if (state_.hasError())
        return QStringLiteral("error");
    return state_.hasValue() ? QStringLiteral("content") : QStringLiteral("loading");
}

QVariantMap SentenceContentEditorPage::loadError() const
{
    return state_.hasError() ? shared::asyncFailure(state_.error()) : QVariantMap{};
}

// Empty while nothing is loaded or the load itself failed. A failure of the sentences alone
// travels as "sentenceError" beside the tabs, so the page can still offer its other tabs; it is a
// null variant when there is none.
QVariantMap SentenceContentEditorPage::view() const
{
    const SentenceContentEditorState *shown = shownState();
    if (!shown || state_.hasError())
        return {};
    QStringList tabs;
    for (const auto &page : shown->pageList)
        tabs << page.pageName.value_or(QString());
    return {{QStringLiteral("tabs"), tabs},
            {QStringLiteral("currentPageIndex"), shown->currentPageIndex},
            {QStringLiteral("loadingSentences"), shown->loadingSentences},
            {QStringLiteral("sentenceError"),
             shown->sentenceError ? QVariant(shared::asyncFailure(shown->sentenceError)) : QVariant()}};
}

void SentenceContentEditorPage::retry()
{
    if (SentenceContentEditorController *owner = controller()) {
        // The controller is passed as an argument because a coroutine's parameters are kept in its
        // frame, while captures would stay in this temporary lambda and be gone after the first
        // suspension. `keep` holds the controller until the retry ends.
        platform::runAndReport([](SentenceContentEditorController &controller) -> QCoro::Task<void> {
            const auto keep = controller.retain();
            auto retrying = controller.retry();
            co_await std::move(retrying);
        }(*owner), editorPageReport("retry"));
    }
}

void SentenceContentEditorPage::retryPage()
{
    if (SentenceContentEditorController *owner = controller())
        platform::runAndReport(owner->reloadPage(), editorPageReport("reloadPage"));
}

void SentenceContentEditorPage::switchPage(int index)
{
    if (SentenceContentEditorController *owner = controller())
        platform::runAndReport(owner->switchPage(index), editorPageReport("switchPage"));
    // A refused switch puts the tapped strip back.
    if (const SentenceContentEditorState *shown = shownState(); shown && tabs_)
        shared::syncTabIndex(*tabs_, shown->currentPageIndex);
}

void SentenceContentEditorPage::moveSentence(int index, int type)
{
    if (SentenceContentEditorController *owner = controller())
        platform::runAndReport(owner->moveSentence(index, type), editorPageReport("moveSentence"));
}

void SentenceContentEditorPage::editSentence(int index)
{
    platform::runAndReport(editSentenceNow(index), editorPageReport("editSentence"));
}

// Checks the index against the shown list, asks for the new texts, then updates. `sentence` refers
// into the state, which can be replaced while the dialog is open, so its texts are copied into the
// call and the reference is not used after the wait.
QCoro::Task<void> SentenceContentEditorPage::editSentenceNow(int index)
{
    const SentenceContentEditorState *shown = shownState();
    if (!controller() || !shown || index < 0 || index >= static_cast<int>(shown->sentenceList.size()))
        co_return;
    const auto &sentence = shown->sentenceList[static_cast<std::size_t>(index)];
    const QPointer<SentenceContentEditorPage> self(this);
    auto asking = dialogs_.edit(sentence.nameEn.value_or(QString()), sentence.nameCn.value_or(QString()), pageItem());
    const auto texts = co_await std::move(asking);
    // `self` is tested before any member is touched, since the page may have been destroyed during
    // the dialog. No texts means the dialog gave no result, and nothing is sent.
    if (!self || !texts)
        co_return;
    SentenceContentEditorController *owner = self->controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    // The pair holds the sentence first and the translation second, but updateSentence is given
    // the translation first. Swapping the two would still compile, as both are strings.
    auto updating = owner->updateSentence(index, texts->second, texts->first);
    co_await std::move(updating);
}

void SentenceContentEditorPage::confirmDelete(int index)
{
    platform::runAndReport(confirmDeleteNow(index), editorPageReport("confirmDelete"));
}

// Asks before deleting and does not open the dialog when there is no controller or no state. The
// controller is fetched again after the answer, because the check made before the wait says
// nothing about the time after it.
QCoro::Task<void> SentenceContentEditorPage::confirmDeleteNow(int index)
{
    if (!controller() || !shownState())
        co_return;
    const QPointer<SentenceContentEditorPage> self(this);
    shared::ConfirmOptions options;
    options.width = kConfirmWidth;
    // The delete panel's colour (one in both skins).
    options.confirmColor = core::AppTheme::of(core::AppSkin::light, false).colors.deleteRed;
    auto asking = dialogs_.confirm(QString::fromUtf8(kConfirmTitle), QString::fromUtf8(kConfirmMessage), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Both a "no" and a dialog closed without an answer end here: an empty optional and one
    // holding false each compare unequal to true.
    if (!self || confirmed != true)
        co_return;
    SentenceContentEditorController *owner = self->controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    auto deleting = owner->deleteSentence(index);
    co_await std::move(deleting);
}

void SentenceContentEditorPage::addContent()
{
    platform::runAndReport(addContentNow(), editorPageReport("addContent"));
}

// Opens the add page, waits until it pops, then reloads the list. The value returned by the pop is
// not looked at, so the refresh runs even if nothing was added.
QCoro::Task<void> SentenceContentEditorPage::addContentNow()
{
    platform::Container *scope = container();
    if (!scope || !params_ || !controller())
        co_return;
    const QPointer<SentenceContentEditorPage> self(this);
    const auto router = scope->read(router::appRouterProvider);
    auto adding = AddSentencePage::push(*router, addSentenceParamsOf(*params_, shownState()));
    co_await std::move(adding);
    if (!self)
        co_return;
    SentenceContentEditorController *owner = self->controller();
    if (!owner)
        co_return;
    // Holds the controller for the whole refresh, which may outlast this page; the handler below
    // therefore tests `self` again.
    const auto keep = owner->retain();
    try {
        auto refreshing = owner->refresh();
        co_await std::move(refreshing);
    } catch (const std::exception &error) {
        // A refresh failure is told to the user here and does not reach the log report of
        // addContent. No toast appears if the page is gone or the network layer has already shown
        // one for this error, which avoids a second message for the same failure.
        if (self && !core::wasNetworkErrorNotified(error))
            core::AppToast::show(core::userFacingErrorMessage(error));
    }
}

} // namespace movra::features::wordbook::my_book

#include "moc_sentence_content_editor_page.cpp"

/*
 * Stands between the history page in QML and its controller. State comes in through watch() and
 * readState(), which turn it into variants and announce them with one signal; taps go out through
 * the controller of the same bookId_. The id is fixed once started_ is set, because the
 * subscription belongs to the provider member for that id. Row indexes are looked up in shown_,
 * the last data read. flowRunning_ lets one choice or removal run at a time, from the tap to its
 * end.
 */
#include "features/plan/plan_book_list/plan_book_list_page.h"

#include "platform/state/engine_container.h"
#include "features/plan/plan_book_list/plan_book_list_controller.h"

#include "shared/widgets/confirm_popup_dialog.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/my_params.h"
#include "router/wordbook_params.h"

#include <QPointer>
#include <QScopeGuard>

namespace movra::features::plan::plan_book_list {

namespace {

QVariant planBookListStateVariant(const PlanBookListState &state)
{
    return QVariantMap{{QStringLiteral("count"), static_cast<int>(state.books.size())},
                       {QStringLiteral("canLoadMore"), state.canLoadMore},
                       {QStringLiteral("loadingMore"), state.loadingMore}};
}

QVariantList planBookListRows(const PlanBookListState &state)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(state.books.size()));
    for (const PlanBookHistoryBean &book : state.books) {
        // Stays null for a book without bookId or without an entry; the counts then come from the
        // book itself.
        const PlanHomeLearnDataBean *progress = nullptr;
        if (book.bookId) {
            if (auto it = state.progressMap.find(*book.bookId); it != state.progressMap.end())
                progress = &it->second;
        }
        const PlanBookCounts counts = planBookCountsOf(book, progress);
        // Absent fields reach QML as 0 or an empty string, so the delegates need no check for
        // undefined.
        rows.push_back(QVariantMap{{QStringLiteral("bookId"), QVariant::fromValue(book.bookId.value_or(0))},
                                   {QStringLiteral("name"), book.name.value_or(QString())},
                                   {QStringLiteral("desc"), book.desc.value_or(QString())},
                                   {QStringLiteral("cover"), book.bookCover.value_or(QString())},
                                   {QStringLiteral("wordsNum"), QVariant::fromValue(book.wordsNum.value_or(0))},
                                   {QStringLiteral("learned"), QVariant::fromValue(counts.learned)},
                                   {QStringLiteral("mastered"), QVariant::fromValue(counts.mastered)},
                                   {QStringLiteral("isCurrent"), isCurrentPlanBook(book, state.currentBookId)}});
    }
    return rows;
}

void logPlanBookListPageFailure(const char *flow, const std::exception_ptr &error)
{
    core::AppLog::operationFailed("PlanBookListPage", flow, error);
}

} // namespace

PlanBookListPage::PlanBookListPage(QObject *parent) : QObject(parent) {}

PlanBookListPage::~PlanBookListPage()
{
    // Must happen before the members go: state_, shown_ and rows_ are declared after
    // subscription_, so they are destroyed before it, and its listener writes to them.
    subscription_ = {};
}

QCoro::Task<void> PlanBookListPage::push(platform::Router &router)
{
    const router::PlanBookListParams params;
    auto pushing = params.push(router);
    co_await std::move(pushing);
}

// Starts watching at once, so the book id has to be set before this call. A componentComplete()
// that follows finds the subscription active and leaves it alone. Null means the engine's
// container.
void PlanBookListPage::setContainer(platform::Container *container)
{
    container_ = container;
    started_ = true;
    watch();
}

QVariant PlanBookListPage::currentBookIdValue() const
{
    return bookId_ ? QVariant::fromValue(*bookId_) : QVariant();
}

void PlanBookListPage::setCurrentBookId(const QVariant &bookId)
{
    if (started_)
        return;
    bool ok = false;
    const qint64 value = bookId.toLongLong(&ok);
    // An invalid, null or non-numeric value counts as no book: 12 and "12" give 12, "abc" gives
    // none.
    std::optional<qint64> next = bookId.isValid() && !bookId.isNull() && ok ? std::optional(value) : std::nullopt;
    if (next == bookId_)
        return;
    bookId_ = next;
    emit currentBookIdChanged();
}

platform::Container *PlanBookListPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

PlanBookListController *PlanBookListPage::controller() const
{
    platform::Container *scope = container();
    // The provider is autoDispose, and the subscription is what makes this page a watcher of the
    // member; without it no controller is handed out.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(planBookListControllerProvider(bookId_).notifier());
}

void PlanBookListPage::componentComplete()
{
    // QML has assigned the initial properties by now; later writes to currentBookId are ignored.
    started_ = true;
    if (subscription_.isActive())
        return;
    // A visit starts from page 1, also while the page of an earlier visit
    // (still closing) holds the list.
    if (platform::Container *scope = container(); scope && scope->exists(planBookListControllerProvider(bookId_)))
        scope->invalidate(planBookListControllerProvider(bookId_));
    watch();
}

void PlanBookListPage::watch()
{
    // Dropped before the lookup, so that a change of container never leaves the page listening to
    // the old one, even when no new one is found.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    subscription_ = scope->listen(planBookListControllerProvider(bookId_),
                                  [this](const platform::AsyncValue<PlanBookListState> &) { readState(); });
    // Shows the value that is already there without waiting for a change.
    readState();
}

void PlanBookListPage::readState()
{
    // Should the listener run while listen() has not yet returned, subscription_ is still empty;
    // watch() reads the value right afterwards.
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    const PlanBookListState *data = value.valueOrNull();
    shown_ = data ? std::optional(*data) : std::nullopt;
    // Without data the old rows stay, while shown_ is emptied: a tap on such a row finds no book
    // in bookAt() and does nothing.
    if (data)
        rows_ = planBookListRows(*data);
    state_ = shared::QmlAsyncValue::from(value, planBookListStateVariant);
    // Sent last, since state, rows, canLoadMore and loadingMore all notify through it and are read
    // again together.
    emit stateChanged();
}

bool PlanBookListPage::canLoadMore() const
{
    return shown_ && shown_->canLoadMore;
}

bool PlanBookListPage::loadingMore() const
{
    return shown_ && shown_->loadingMore;
}

// Returns a copy, so a flow keeps its book across an await even if the list changes. An index
// outside the list gives none.
std::optional<PlanBookHistoryBean> PlanBookListPage::bookAt(int index) const
{
    if (!shown_ || index < 0 || index >= static_cast<int>(shown_->books.size()))
        return std::nullopt;
    return shown_->books[static_cast<std::size_t>(index)];
}

void PlanBookListPage::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(planBookListControllerProvider(bookId_));
}

void PlanBookListPage::loadMore(const QJSValue &done)
{
    // The lambda captures nothing on purpose: parameters are kept in the coroutine's frame, while
    // captures would go with the temporary lambda at the first suspension. The QPointer tells
    // whether the page is still there to answer.
    [](QPointer<PlanBookListPage> page, QCoro::Task<bool> loading, QJSValue answer) -> QCoro::Task<void> {
        const bool loaded = co_await std::move(loading);
        if (page && answer.isCallable())
            answer.call({QJSValue(loaded)});
    }(this, loadMoreNow(), done);
}

QCoro::Task<bool> PlanBookListPage::loadMoreNow()
{
    PlanBookListController *owner = controller();
    if (!owner)
        co_return false;
    const auto keep = owner->retain();
    try {
        co_await owner->loadMore();
    } catch (...) {
        // Not logged here, as the controller has done so before rethrowing.
        co_return false;
    }
    // Also reached when the controller had nothing to load, so true means no failure rather than
    // new rows.
    co_return true;
}

void PlanBookListPage::select(int index)
{
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    selectNow(index);
}

QCoro::Task<void> PlanBookListPage::selectNow(int index)
{
    const std::optional<PlanBookHistoryBean> book = bookAt(index);
    PlanBookListController *owner = controller();
    if (!book || !owner || flowRunning_)
        co_return;
    const auto keep = owner->retain();
    QPointer<PlanBookListPage> self(this);
    flowRunning_ = true;
    // Clears the flag on every way out, failures included. The page may be destroyed during the
    // await, hence the QPointer instead of this.
    const auto ended = qScopeGuard([self] {
        if (self)
            self->flowRunning_ = false;
    });
    bool chosen = false;
    try {
        chosen = co_await owner->selectBook(*book);
    } catch (...) {
        // The network layer has told the pupil of its own failures.
        logPlanBookListPageFailure("select", std::current_exception());
        co_return;
    }
    // chosen is false when the controller was already busy or had no data; the page then stays
    // open without a toast.
    if (!self || !chosen)
        co_return;
    core::AppToast::show(QStringLiteral("选择成功"));
    close();
}

void PlanBookListPage::remove(int index)
{
    removeNow(index);
}

QCoro::Task<void> PlanBookListPage::removeNow(int index)
{
    // Taken before the dialog opens, because the list may change meanwhile and the index could
    // then mean another book.
    const std::optional<PlanBookHistoryBean> book = bookAt(index);
    if (!book || flowRunning_)
        co_return;
    QPointer<PlanBookListPage> self(this);
    // The confirmation counts as part of the removal: a second tap opens no second one.
    flowRunning_ = true;
    const auto ended = qScopeGuard([self] {
        if (self)
            self->flowRunning_ = false;
    });
    std::optional<bool> confirmed;
    try {
        shared::ConfirmOptions options;
        options.cancelLabel = QStringLiteral("取消");
        confirmed = co_await shared::ConfirmPopupDialog::show(QStringLiteral("移除"),
                                                              QStringLiteral("是否从列表移除当前词书？"), options);
    } catch (...) {
        logPlanBookListPageFailure("remove", std::current_exception());
        co_return;
    }
    // Covers both a refusal and a dialog that ended without an answer.
    if (!self || confirmed != true)
        co_return;
    // Looked up after the confirmation, as the subscription may have changed while the dialog was
    // open.
    PlanBookListController *owner = controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    bool removed = false;
    bool failed = false;
    try {
        removed = co_await owner->removeBook(*book);
    } catch (...) {
        logPlanBookListPageFailure("remove", std::current_exception());
        failed = true;
    }
    // Nothing is said of a removal that was not sent.
    if (self && (removed || failed))
        core::AppToast::show(failed ? QStringLiteral("删除失败") : QStringLiteral("删除成功"));
}

void PlanBookListPage::addBook()
{
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    platform::Router *router = page ? page->router() : nullptr;
    // A model outside a route page has no router, and the tap does nothing.
    if (!router)
        return;
    router::SelectTextbookParams params;
    params.type = QStringLiteral("plan");
    params.push(*router);
}

void PlanBookListPage::close()
{
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    platform::Router *router = page ? page->router() : nullptr;
    // A choice ends after an await, when another page may lie on top; popping then would close
    // that one. A non-null router implies a non-null page.
    if (router && router->currentPage() == page->route())
        router->pop();
}

} // namespace movra::features::plan::plan_book_list

#include "moc_plan_book_list_page.cpp"

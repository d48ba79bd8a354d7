/*
 * Feeds a QML view from the library controller's state and turns its taps into navigation, dialogs
 * and server edits. watch() subscribes to the provider, readState() converts each value for QML,
 * and controller() and shown() give null without that subscription. moveUp, rename, remove and
 * refresh start coroutines and log their failures. These coroutines retain the controller while
 * waiting on it and test a QPointer before touching the page again, since the page can be
 * destroyed meanwhile.
 */
#include "features/wordbook/photo_reading_library/photo_reading_library_page.h"

#include "core/config/app_config.h"
#include "features/wordbook/photo_reading_library/add_book_modal.h"
#include "features/wordbook/photo_reading_library/library_item_slide.h"

#include "platform/state/engine_container.h"

#include "shared/utils/refresh_silently.h"
#include "shared/widgets/confirm_popup_dialog.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"
#include "platform/async/async.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"


namespace movra::features::wordbook::photo_reading_library {

namespace {

// Carries only the count and the add flag; the books themselves reach QML as separate rows from
// photoLibraryRows.
QVariant photoLibraryStateVariant(const PhotoReadingLibraryState &state)
{
    return QVariantMap{{QStringLiteral("count"), static_cast<int>(state.bookList.size())},
                       {QStringLiteral("canAddBook"), state.canAddBook}};
}

QVariantList photoLibraryRows(const PhotoReadingLibraryState &state)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(state.bookList.size()));
    for (std::size_t i = 0; i < state.bookList.size(); ++i) {
        const UserSelfTextBookBean &book = state.bookList[i];
        // A cell's transition is keyed by the book; by its place without an id.
        const QString key = book.autoId ? QString::number(*book.autoId) : QStringLiteral("#%1").arg(i);
        // Missing fields become 0 or empty text, so a row has the same five keys whatever the
        // server left out.
        rows.push_back(QVariantMap{{QStringLiteral("key"), key},
                                   {QStringLiteral("autoId"), book.autoId.value_or(0)},
                                   {QStringLiteral("bookName"), book.bookName.value_or(QString())},
                                   {QStringLiteral("addTime"), book.addTime.value_or(QString())},
                                   {QStringLiteral("bookCover"), book.bookCover.value_or(QString())}});
    }
    return rows;
}

// Null when the object sits in no route page; the callers then skip the navigation.
platform::Router *photoLibraryRouterOf(const QObject *object)
{
    const platform::RoutePageItem *page = platform::RoutePageItem::of(object);
    return page ? page->router() : nullptr;
}

void logPhotoLibraryPageFailure(const char *flow, const std::exception_ptr &error)
{
    core::AppLog::debug(QStringLiteral("PhotoReadingLibraryPage.") + QLatin1String(flow) + QStringLiteral(" 失败: ") +
                        core::errorText(error));
}

} // namespace

PhotoReadingLibraryPage::PhotoReadingLibraryPage(QObject *parent) : QObject(parent) {}

PhotoReadingLibraryPage::~PhotoReadingLibraryPage() = default;

QCoro::Task<void> PhotoReadingLibraryPage::push(platform::Router &router)
{
    // The parameters live in this coroutine's frame, so they last until the awaited push has
    // finished.
    router::PhotoReadingLibraryParams params;
    params.disclaimer = QStringLiteral("免责声明");
    co_await params.push(router);
}

QString PhotoReadingLibraryPage::emptyPictureUrl()
{
    return core::staticResourceUrl(QStringLiteral("no-custom-textbooks-available1.png"));
}

void PhotoReadingLibraryPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Subscribes again at once, so the page stops showing the previous container's books.
    watch();
}

void PhotoReadingLibraryPage::setNavigation(Navigation navigation)
{
    navigation_ = std::move(navigation);
}

void PhotoReadingLibraryPage::setDisclaimer(const QString &disclaimer)
{
    if (disclaimer_ == disclaimer)
        return;
    disclaimer_ = disclaimer;
    emit disclaimerChanged();
}

void PhotoReadingLibraryPage::setView(QQuickItem *view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit viewChanged();
}

platform::Container *PhotoReadingLibraryPage::container() const
{
    // A container set by hand goes before the engine's own.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

PhotoReadingLibraryController *PhotoReadingLibraryPage::controller() const
{
    platform::Container *scope = container();
    // Requires the page's subscription, so the auto-dispose provider is read here only while the
    // page listens to it.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(photoReadingLibraryControllerProvider.notifier());
}

// The pointer leads into the subscribed value, which a new state can replace. Copy what is needed
// before any co_await, as renameNow and removeNow do.
const PhotoReadingLibraryState *PhotoReadingLibraryPage::shown() const
{
    return subscription_.isActive() ? subscription_.read().valueOrNull() : nullptr;
}

void PhotoReadingLibraryPage::componentComplete()
{
    // setContainer may have subscribed already; watching again would only replace that
    // subscription.
    if (!subscription_.isActive())
        watch();
}

void PhotoReadingLibraryPage::watch()
{
    // The old subscription is dropped first, so without a container the page ends up unsubscribed
    // rather than tied to the former one.
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(photoReadingLibraryControllerProvider,
                                      [this](const platform::AsyncValue<PhotoReadingLibraryState> &) { readState(); });
        // Takes over the value that is already there, without waiting for the next change.
        readState();
    }
}

void PhotoReadingLibraryPage::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, photoLibraryStateVariant);
    // A value without data leaves books_ as it was, so the last rows remain available while state_
    // tells of the loading or the error.
    if (const PhotoReadingLibraryState *data = value.valueOrNull())
        books_ = photoLibraryRows(*data);
    emit stateChanged();
}

bool PhotoReadingLibraryPage::canAddBook() const
{
    const PhotoReadingLibraryState *data = shown();
    // Only exactly 1 allows adding; no data, 0 or another number does not.
    return data && data->canAddBook == 1;
}

void PhotoReadingLibraryPage::setMoving(bool moving, std::optional<int> index)
{
    // Both fields are set before the signal, so a binding that reacts to it and calls
    // slideStartOffset already sees the matching index.
    moving_ = moving;
    movingIndex_ = index;
    emit movingChanged();
}

void PhotoReadingLibraryPage::toggleEditMode()
{
    editMode_ = !editMode_;
    emit editModeChanged();
}

void PhotoReadingLibraryPage::startStudy(int index)
{
    const PhotoReadingLibraryState *data = shown();
    // In edit mode a tap must not open the book. The index is checked because it comes from the
    // view, whose rows can be older than the list.
    if (editMode_ || !data || index < 0 || index >= static_cast<int>(data->bookList.size()))
        return;
    const UserSelfTextBookBean &book = data->bookList[static_cast<std::size_t>(index)];
    // A missing id counts as 0 and stops here, which is what makes dereferencing autoId below
    // valid.
    if (book.autoId.value_or(0) <= 0) {
        core::AppToast::show(QStringLiteral("教材信息异常，请刷新后重试"));
        return;
    }
    router::BookContentsRouteParams params;
    params.bookId = *book.autoId;
    params.dataType = router::BookContentsDataType::selfCreated;
    params.name = book.bookName.value_or(QString());
    params.disclaimer = disclaimer_;
    // A navigation callback that has been set replaces the router push; with neither callback nor
    // router the tap does nothing.
    if (navigation_.openBook) {
        navigation_.openBook(params);
    } else if (platform::Router *router = photoLibraryRouterOf(this)) {
        params.push(*router);
    }
}

void PhotoReadingLibraryPage::addBook()
{
    // Every field empty: the flow starts a new book.
    const router::AddSentenceParams params;
    if (navigation_.addSentence) {
        navigation_.addSentence(params);
    } else if (platform::Router *router = photoLibraryRouterOf(this)) {
        params.push(*router);
    }
}

void PhotoReadingLibraryPage::moveUp(int index)
{
    // The page and index are parameters, not captures: parameters are copied into the coroutine
    // frame, while captures would die with the temporary lambda at the first suspension. Failures
    // end here in the log, as the caller does not wait for the result.
    [](QPointer<PhotoReadingLibraryPage> page, int at) -> QCoro::Task<void> {
        try {
            co_await page->moveUpNow(at);
        } catch (...) {
            logPhotoLibraryPageFailure("moveUp", std::current_exception());
        }
    }(this, index);
}

QCoro::Task<void> PhotoReadingLibraryPage::moveUpNow(int index)
{
    PhotoReadingLibraryController *owner = controller();
    // moving_ stays true through the request and the slide, so a second move-up in that time is
    // ignored. Index 0 has no book above it.
    if (moving_ || index < 1 || !owner)
        co_return;
    QPointer<PhotoReadingLibraryPage> self(this);
    const auto keep = owner->retain();
    // Set before the request, because the controller publishes the swapped list inside top() and
    // the cells need the moving index by then. For index 3, cells 2 and 3 get a start offset.
    setMoving(true, index);
    try {
        const bool moved = co_await owner->top(index);
        // The swapped cells slide meanwhile.
        if (moved && self)
            co_await platform::sleep(platform::Millis(kItemTransitionMs));
    } catch (...) {
        // The flag must be cleared on failure too, or later move-ups would be refused; the
        // exception then goes on to moveUp, which logs it.
        if (self)
            setMoving(false, std::nullopt);
        throw;
    }
    if (self)
        setMoving(false, std::nullopt);
}

void PhotoReadingLibraryPage::rename(int index)
{
    [](QPointer<PhotoReadingLibraryPage> page, int at) -> QCoro::Task<void> {
        try {
            co_await page->renameNow(at);
        } catch (...) {
            logPhotoLibraryPageFailure("rename", std::current_exception());
        }
    }(this, index);
}

QCoro::Task<void> PhotoReadingLibraryPage::renameNow(int index)
{
    const PhotoReadingLibraryState *data = shown();
    if (!data || index < 0 || index >= static_cast<int>(data->bookList.size()))
        co_return;
    // The name is copied, because the state can be replaced while the dialog is open.
    const QString current = data->bookList[static_cast<std::size_t>(index)].bookName.value_or(QString());
    QPointer<PhotoReadingLibraryPage> self(this);
    const std::optional<QString> name = co_await AddBookModal::show(current, view_);
    // A cancelled dialog gives no name and an empty one is not sent; both leave the book
    // unchanged.
    if (!self || !name || name->isEmpty())
        co_return;
    // The controller is fetched after the dialog, not before, since the container or subscription
    // may have changed while it was open.
    if (PhotoReadingLibraryController *owner = controller()) {
        const auto keep = owner->retain();
        co_await owner->rename(index, *name);
    }
}

void PhotoReadingLibraryPage::remove(int index)
{
    // No wrapper as in rename is needed: removeNow itself catches failures of the dialog and of
    // the deletion.
    removeNow(index);
}

QCoro::Task<void> PhotoReadingLibraryPage::removeNow(int index)
{
    const PhotoReadingLibraryState *data = shown();
    if (!data || index < 0 || index >= static_cast<int>(data->bookList.size()))
        co_return;
    // A copy, not a reference: the title is used in the question and the id after it, when the
    // list may have been replaced or reordered.
    const UserSelfTextBookBean book = data->bookList[static_cast<std::size_t>(index)];
    QPointer<PhotoReadingLibraryPage> self(this);
    std::optional<bool> confirmed;
    try {
        shared::ConfirmOptions options;
        options.cancelLabel = QStringLiteral("取消");
        options.confirmLabel = QStringLiteral("删除");
        QString message = QStringLiteral("《") + book.bookName.value_or(QString()) + QStringLiteral("》删除操作无法撤回。");
        confirmed = co_await shared::ConfirmPopupDialog::show(QStringLiteral("确定删除吗？"), std::move(message), options);
    } catch (...) {
        logPhotoLibraryPageFailure("remove", std::current_exception());
        // A dialog that failed counts as no confirmation, so nothing is deleted and no toast
        // appears.
        co_return;
    }
    // The comparison covers both an empty optional and an explicit false.
    if (!self || confirmed != true)
        co_return;
    PhotoReadingLibraryController *owner = controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    bool deleted = true;
    try {
        co_await owner->deleteBook(book.autoId.value_or(0));
    } catch (...) {
        logPhotoLibraryPageFailure("remove", std::current_exception());
        deleted = false;
    }
    // The toast belongs to this page, so it is left out when the page closed during the request;
    // the deletion itself still ran to its end.
    if (self)
        core::AppToast::show(deleted ? QStringLiteral("删除成功") : QStringLiteral("删除失败"));
}

void PhotoReadingLibraryPage::refresh(const QJSValue &done)
{
    // The callback is copied into the coroutine frame with the page pointer, because done is only
    // a reference that may end before the answer comes.
    [](QPointer<PhotoReadingLibraryPage> page, QJSValue answer) -> QCoro::Task<void> {
        bool refreshed = false;
        if (PhotoReadingLibraryController *owner = page ? page->controller() : nullptr) {
            const auto keep = owner->retain();
            try {
                co_await owner->refresh();
                refreshed = true;
            } catch (...) {
                logPhotoLibraryPageFailure("refresh", std::current_exception());
            }
        }
        // QML hears false when there was no controller or the load failed, so a waiting indicator
        // can stop in either case. A destroyed page gets no call.
        if (page && answer.isCallable())
            answer.call({QJSValue(refreshed)});
    }(this, done);
}

void PhotoReadingLibraryPage::retry()
{
    // Invalidating the provider starts over from build(), whereas refresh() would keep the present
    // state, an error included, until the new list arrives.
    if (platform::Container *scope = container())
        scope->invalidate(photoReadingLibraryControllerProvider);
}

void PhotoReadingLibraryPage::routeVisible()
{
    refreshSilentlyNow();
}

QCoro::Task<void> PhotoReadingLibraryPage::refreshSilentlyNow()
{
    PhotoReadingLibraryController *owner = controller();
    // Without data there is nothing to refresh quietly: the first load is still running or has
    // failed, and retry() serves the latter.
    if (!owner || !shown())
        co_return;
    // The action below captures the controller as a raw pointer, so this hold has to last until
    // refreshSilently has finished.
    const auto keep = owner->retain();
    QPointer<PhotoReadingLibraryPage> self(this);
    // Named first: captures of a temporary inside co_await are destroyed twice (GCC 12).
    std::function<QCoro::Task<void>()> action = [owner] { return owner->refresh(); };
    // Captures the QPointer and not this, so asking after the page is destroyed answers false
    // instead of reading a dead object.
    std::function<bool()> stillShown = [self] { return !self.isNull(); };
    co_await shared::refreshSilently(std::move(action), std::move(stillShown));
}

QPointF PhotoReadingLibraryPage::slideStartOffset(int cell, int columns) const
{
    // movingIndex_ is empty outside a move, which gives a zero offset for any cell, so nothing
    // slides on an ordinary reload.
    return librarySlideStartOffset(cell, movingIndex_, columns);
}

} // namespace movra::features::wordbook::photo_reading_library

#include "moc_photo_reading_library_page.cpp"

/*
 * Backs the wordbook list page: it listens to the list controller's provider and turns every new
 * value into a state map and book rows for QML. Taps come back as row indexes, which are resolved
 * against the data currently shown before a dialog, a navigation or a controller call follows.
 * Create, pin, rename and delete all pass through one runner that holds the busy flag, toasts the
 * outcome and reloads the list. A subscription must be active for any of this, so the container
 * has to be known by component completion or be set later. Coroutines watch the page through a
 * weak pointer, because it can be destroyed while they wait.
 */
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_page.h"

#include "features/wordbook/my_book/presentation/widgets/add_book_modal.h"
#include "features/wordbook/my_book/presentation/widgets/custom_book_slide.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

namespace movra::features::wordbook::my_book {

namespace {

// Serves as the converter for QmlAsyncValue. Only the number of books goes into the map; the books
// themselves reach QML as rows from customListRows.
QVariant customListStateVariant(const CustomWordbookListState &state)
{
    return QVariantMap{{QStringLiteral("count"), static_cast<int>(state.list.size())},
                       {QStringLiteral("userCollectNum"), state.userCollectNum},
                       {QStringLiteral("userCollectBookImg"), state.userCollectBookImg},
                       {QStringLiteral("userWrongNum"), state.userWrongNum},
                       {QStringLiteral("userWrongBookImg"), state.userWrongBookImg},
                       {QStringLiteral("editShow"), state.editShow},
                       {QStringLiteral("loadingData"), state.loadingData}};
}

// Absent fields become 0 or an empty string here, so QML cannot tell a missing id from 0. The
// flows therefore take a row index and look the book up again through bookAt.
QVariantList customListRows(const CustomWordbookListState &state)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(state.list.size()));
    for (std::size_t i = 0; i < state.list.size(); ++i) {
        // The two key forms cannot collide: a book with id 3 gets "book-3", while one without an
        // id in row 3 gets "book-index-3".
        const UserSelfBookDtoBean &book = state.list[i];
        // A cell's switcher is keyed by the book; by its place without an id.
        const QString key = book.bookId ? QStringLiteral("book-%1").arg(*book.bookId)
                                        : QStringLiteral("book-index-%1").arg(i);
        rows.push_back(QVariantMap{{QStringLiteral("key"), key},
                                   {QStringLiteral("bookId"), book.bookId.value_or(0)},
                                   {QStringLiteral("bookName"), book.bookName.value_or(QString())},
                                   {QStringLiteral("imgUrl"), book.imgUrl.value_or(QString())},
                                   {QStringLiteral("wordsNum"), book.wordsNum.value_or(0)}});
    }
    return rows;
}

// Keeps list order and leaves missing ids empty rather than 0, so readState can compare two lists
// position by position.
CustomBookIds customBookIdsOf(const std::vector<UserSelfBookDtoBean> &list)
{
    CustomBookIds ids;
    ids.reserve(list.size());
    for (const UserSelfBookDtoBean &book : list)
        ids.push_back(book.bookId);
    return ids;
}

// Parameters are taken by value so that they live in the coroutine while the dialog is open. The
// opener is a weak pointer and turns into null if the view has already been destroyed.
QCoro::Task<std::optional<QString>> customListAskName(QPointer<QQuickItem> opener, QString title, QString initialName)
{
    AddBookModal::Options options;
    options.title = std::move(title);
    options.initialName = std::move(initialName);
    options.opener = opener.data();
    co_return co_await AddBookModal::show(std::move(options));
}

} // namespace

CustomWordbookListPage::CustomWordbookListPage(QObject *parent) : QObject(parent)
{
    // The view is read when the dialog is asked for, not now, since setView is called only after
    // construction.
    dialogs_.askName = [this](QString title, QString initialName) {
        return customListAskName(view_, std::move(title), std::move(initialName));
    };
    dialogs_.confirm = [](QString title, QString message, shared::ConfirmOptions options) {
        return shared::ConfirmPopupDialog::show(std::move(title), std::move(message), std::move(options));
    };
}

CustomWordbookListPage::~CustomWordbookListPage() = default;

QCoro::Task<void> CustomWordbookListPage::push(platform::Router &router)
{
    co_await router::navigate(router, router::NavMode::push, QString::fromLatin1(kPath));
}

// A book named "A" with 12 words gives "《A》包含12个单词，删除操作无法撤回。"; a missing name leaves the brackets
// empty and a missing count reads 0.
QString CustomWordbookListPage::deleteMessage(const UserSelfBookDtoBean &book)
{
    return QStringLiteral("《") + book.bookName.value_or(QString()) + QStringLiteral("》包含") +
           QString::number(book.wordsNum.value_or(0)) + QStringLiteral("个单词，删除操作无法撤回。");
}

// Subscribes again at once, even before the component is complete. Passing null goes back to the
// engine's container.
void CustomWordbookListPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void CustomWordbookListPage::setNavigation(Navigation navigation)
{
    navigation_ = std::move(navigation);
}

void CustomWordbookListPage::setDialogs(Dialogs dialogs)
{
    dialogs_ = std::move(dialogs);
}

void CustomWordbookListPage::setView(QQuickItem *view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit viewChanged();
}

platform::Container *CustomWordbookListPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Null without an active subscription, so no flow reaches the controller through a page that is
// not listening to it.
CustomWordbookListController *CustomWordbookListPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(customWordbookListControllerProvider.notifier());
}

// The result points into the subscription's value, so use it at once and do not hold it across a
// co_await.
const CustomWordbookListState *CustomWordbookListPage::shown() const
{
    return subscription_.isActive() ? subscription_.read().valueOrNull() : nullptr;
}

bool CustomWordbookListPage::editShow() const
{
    const CustomWordbookListState *data = shown();
    return data && data->editShow;
}

bool CustomWordbookListPage::loadingData() const
{
    const CustomWordbookListState *data = shown();
    return data && data->loadingData;
}

// Hands out a copy, which lets a flow keep its book while a dialog is open and the list changes.
// Negative and too large indexes give none.
std::optional<UserSelfBookDtoBean> CustomWordbookListPage::bookAt(int index) const
{
    const CustomWordbookListState *data = shown();
    if (!data || index < 0 || index >= static_cast<int>(data->list.size()))
        return std::nullopt;
    return data->list[static_cast<std::size_t>(index)];
}

// Skipped when setContainer has already subscribed.
void CustomWordbookListPage::componentComplete()
{
    if (!subscription_.isActive())
        watch();
}

void CustomWordbookListPage::watch()
{
    // The old subscription is dropped before the container is looked up, so without a container
    // the page ends up with none instead of listening to the former one.
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(customWordbookListControllerProvider,
                                      [this](const platform::AsyncValue<CustomWordbookListState> &) { readState(); });
        // Picks up the value that is already there, without relying on the listener to report it.
        readState();
    }
}

void CustomWordbookListPage::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, customListStateVariant);
    // A value without data, such as a first load or a failure, leaves the rows, the last list and
    // the move index as they were; only state_ changes.
    if (const CustomWordbookListState *data = value.valueOrNull()) {
        // Must run before shownList_ is overwritten, as it compares the old order with the new
        // one. The first list has nothing to be compared with, so moveFrom_ stays empty and QML
        // sees -1.
        if (shownList_)
            moveFrom_ = customBookMoveFromIndex(customBookIdsOf(*shownList_), customBookIdsOf(data->list), moveFrom_);
        shownList_ = data->list;
        books_ = customListRows(*data);
    }
    emit stateChanged();
}

void CustomWordbookListPage::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

// Calls `open` before returning, which is why callers may capture their locals by reference.
// Without a container or a router nothing happens.
void CustomWordbookListPage::go(const std::function<void(platform::Router &)> &open)
{
    platform::Container *scope = container();
    const std::shared_ptr<platform::Router> router = scope ? scope->read(router::appRouterProvider) : nullptr;
    if (router)
        open(*router);
}

void CustomWordbookListPage::openSavedBook(int index)
{
    const CustomWordbookListState *data = shown();
    if (!data || (index != 0 && index != 1))
        return;
    // Only the wrong words are guarded by their count; the favourites open even when empty.
    if (index == 1 && data->userWrongNum < 1) {
        core::AppToast::show(QStringLiteral("暂无错词!"));
        return;
    }
    const auto kind = index == 0 ? router::SavedWordbookDetailKind::collect : router::SavedWordbookDetailKind::wrong;
    if (navigation_.openSaved) {
        navigation_.openSaved(kind);
        return;
    }
    const QString path = kind == router::SavedWordbookDetailKind::collect
                             ? QStringLiteral("/wordbook/collect-book-detail")
                             : QStringLiteral("/wordbook/wrong-book-detail");
    go([&path](platform::Router &router) { router::navigate(router, router::NavMode::push, path); });
}

void CustomWordbookListPage::openCustomBook(int index)
{
    // Any negative index counts as the create cell, so this comes before the lookup, which would
    // reject it.
    if (index < 0) {
        createBookNow();
        return;
    }
    const std::optional<UserSelfBookDtoBean> book = bookAt(index);
    if (!book)
        return;
    // Rejects a missing id as well as 0 and below, so the dereferences of bookId further down have
    // a value.
    if (book->bookId.value_or(0) <= 0) {
        core::AppToast::show(QStringLiteral("词本信息异常，请刷新后重试"));
        return;
    }
    // A book with no words, or no known count, leads to adding words instead of to its detail
    // page.
    if (book->wordsNum.value_or(0) == 0) {
        router::AddWordsParams params;
        params.bookId = *book->bookId;
        if (navigation_.addWords)
            navigation_.addWords(params);
        else
            go([&params](platform::Router &router) { params.push(router); });
        return;
    }
    router::CustomWordbookDetailParams params;
    params.bookId = *book->bookId;
    params.bookName = book->bookName.value_or(QString());
    if (navigation_.openBook)
        navigation_.openBook(params);
    else
        go([&params](platform::Router &router) { params.push(router); });
}

void CustomWordbookListPage::toggleEdit()
{
    if (CustomWordbookListController *owner = controller())
        owner->toggleEdit();
}

// `action` is taken by value so that the callable and what it captured outlive the controller's
// task. It is dropped without a toast if another change is running or there is no controller.
QCoro::Task<void> CustomWordbookListPage::runAction(
    std::function<QCoro::Task<void>(CustomWordbookListController &)> action, QString successText)
{
    CustomWordbookListController *owner = controller();
    if (busy_ || !owner)
        co_return;
    QPointer<CustomWordbookListPage> self(this);
    // Held until the coroutine ends, so the controller stays retained across the waits even if the
    // page and its subscription go away.
    const auto keep = owner->retain();
    setBusy(true);
    try {
        co_await action(*owner);
    } catch (const std::exception &error) {
        // Errors the network layer has already announced are not toasted twice, and a destroyed
        // page shows nothing.
        if (self && !core::wasNetworkErrorNotified(error))
            core::AppToast::show(core::userFacingErrorMessage(error));
        if (self)
            setBusy(false);
        co_return;
    }
    if (!self)
        co_return;
    core::AppToast::show(successText);
    // The busy flag stays set during the reload, so the next change starts from the new rows. A
    // failed reload does not skip the reset below, because refreshNow catches the exception
    // itself.
    co_await refreshNow();
    if (self)
        setBusy(false);
}

QCoro::Task<void> CustomWordbookListPage::createBookNow()
{
    if (!shown())
        co_return;
    QPointer<CustomWordbookListPage> self(this);
    auto asking = dialogs_.askName(QStringLiteral("词书名称"), QString());
    const std::optional<QString> name = co_await std::move(asking);
    // No name means the dialog was cancelled.
    if (!self || !name)
        co_return;
    std::function<QCoro::Task<void>(CustomWordbookListController &)> action =
        [name = *name](CustomWordbookListController &owner) { return owner.addBook(name); };
    co_await runAction(std::move(action), QStringLiteral("词本创建成功"));
}

QCoro::Task<void> CustomWordbookListPage::stickTopNow(int index)
{
    const std::optional<UserSelfBookDtoBean> book = bookAt(index);
    if (!book)
        co_return;
    std::function<QCoro::Task<void>(CustomWordbookListController &)> action =
        [bookId = book->bookId.value_or(0)](CustomWordbookListController &owner) { return owner.stickTop(bookId); };
    co_await runAction(std::move(action), QStringLiteral("置顶成功"));
}

QCoro::Task<void> CustomWordbookListPage::renameNow(int index)
{
    // The book is fixed before the dialog opens, so the new name goes to the book that was tapped
    // even if the rows move meanwhile.
    const std::optional<UserSelfBookDtoBean> book = bookAt(index);
    if (!book)
        co_return;
    QPointer<CustomWordbookListPage> self(this);
    auto asking = dialogs_.askName(QStringLiteral("修改词书名称"), book->bookName.value_or(QString()));
    const std::optional<QString> name = co_await std::move(asking);
    if (!self || !name)
        co_return;
    std::function<QCoro::Task<void>(CustomWordbookListController &)> action =
        [bookId = book->bookId.value_or(0), name = *name](CustomWordbookListController &owner) {
            return owner.updateBookName(bookId, name);
        };
    co_await runAction(std::move(action), QStringLiteral("修改成功"));
}

QCoro::Task<void> CustomWordbookListPage::removeNow(int index)
{
    const std::optional<UserSelfBookDtoBean> book = bookAt(index);
    if (!book)
        co_return;
    QPointer<CustomWordbookListPage> self(this);
    std::optional<bool> confirmed;
    try {
        auto asking = dialogs_.confirm(QStringLiteral("确定删除吗？"), deleteMessage(*book), shared::ConfirmOptions{});
        confirmed = co_await std::move(asking);
    } catch (const std::exception &) {
        co_return;
    }
    // Both an unanswered dialog (none) and an explicit false stop here; only true deletes.
    if (!self || confirmed != true)
        co_return;
    std::function<QCoro::Task<void>(CustomWordbookListController &)> action =
        [bookId = book->bookId.value_or(0)](CustomWordbookListController &owner) { return owner.deleteBook(bookId); };
    co_await runAction(std::move(action), QStringLiteral("删除成功"));
}

QCoro::Task<void> CustomWordbookListPage::refreshNow()
{
    CustomWordbookListController *owner = controller();
    if (!owner)
        co_return;
    QPointer<CustomWordbookListPage> self(this);
    const auto keep = owner->retain();
    try {
        co_await owner->refresh();
    } catch (const std::exception &error) {
        if (self && !core::wasNetworkErrorNotified(error))
            core::AppToast::show(QStringLiteral("刷新失败，已保留原有词本"));
    }
}

// Unlike refreshNow it shows no toast: the outcome goes to `done`, which gets false when the
// refresh throws or there is no controller.
void CustomWordbookListPage::refresh(const QJSValue &done)
{
    // The page and the callback are passed as parameters, not captured, because parameters are
    // kept in the coroutine while the lambda object is gone after this statement.
    [](QPointer<CustomWordbookListPage> page, QJSValue answer) -> QCoro::Task<void> {
        bool refreshed = false;
        if (CustomWordbookListController *owner = page ? page->controller() : nullptr) {
            const auto keep = owner->retain();
            try {
                co_await owner->refresh();
                refreshed = true;
            } catch (const std::exception &) {
            }
        }
        // The callback is skipped once the page is destroyed.
        if (page && answer.isCallable())
            answer.call({QJSValue(refreshed)});
    }(this, done);
}

void CustomWordbookListPage::retry()
{
    if (CustomWordbookListController *owner = controller()) {
        // The unnamed second parameter holds the retain token until the retry ends. The page
        // itself is not touched after the wait, so no weak pointer is needed.
        [](CustomWordbookListController *target, std::shared_ptr<void>) -> QCoro::Task<void> {
            co_await target->retry();
        }(owner, owner->retain());
    }
}

void CustomWordbookListPage::routeVisible()
{
    // Reloads only when data is already shown; before that, the first load or retry is what brings
    // the list.
    if (shown())
        refreshNow();
}

// Uses the move index last computed by readState, so the slide matches the rows QML currently has.
QPointF CustomWordbookListPage::slideStartOffset(int cell, int columns) const
{
    return customBookSlideOffset(cell, moveFrom_, columns);
}

} // namespace movra::features::wordbook::my_book

#include "moc_custom_wordbook_list_page.cpp"

/*
 * Holds the contents page of one book and carries out the changes made there. build() picks the
 * load by data type; the edits of a self-made book then check the shown state, take the single
 * edit slot, ask the server and patch the state only after it agreed. Each request suspends the
 * method, so ids and indexes are copied out of the state beforehand, and patch() starts from
 * whatever state is current afterwards. Failures of build(), loadMore() and changeCover() reach
 * the caller; those of the other requests are logged here, some with a toast.
 */
#include "features/wordbook/book_contents/book_contents_controller.h"

#include "features/wordbook/book_contents/self_textbook_state_editor.h"

#include "features/reading/data/repositories/reading_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "shared/upload/ali_oss_upload_service.h"

#include "core/logger/app_log.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

namespace movra::features::wordbook::book_contents {

using router::BookContentsDataType;

const platform::AsyncNotifierProviderFamily<BookContentsController, BookContentsKey> bookContentsControllerProvider{
    {.autoDispose = true, .name = "bookContentsControllerProvider"}};

// A missing text becomes an empty string, while a failed request leaves the coroutine as an
// exception.
const platform::FutureProvider<QString> bookDisclaimerProvider{
    [](platform::Ref &ref) -> QCoro::Task<QString> {
        auto repository = ref.watch(wordBookRepositoryProvider);
        auto fetching = repository->getBookDisclaimerData();
        const DisclaimerDataBean bean = (co_await std::move(fetching)).data;
        co_return bean.richText.value_or(QString());
    },
    {.autoDispose = true, .name = "bookDisclaimerProvider"}};

namespace {

// Rules out negatives before the cast to an unsigned type. Size 3 accepts 0 to 2; size 0 accepts
// nothing.
bool bookContentsIndexIn(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

// Holds the one edit slot for the length of an edit.
class BookContentsController::EditSlot
{
public:
    // When another edit holds the slot, owner_ stays null, so this object's destructor cannot
    // release a slot it never took.
    explicit EditSlot(BookContentsController &owner) : owner_(owner.editing_ ? nullptr : &owner)
    {
        if (owner_)
            owner_->editing_ = true;
    }
    // Runs on each way out of the edit, early co_return and exception included. The edits declare
    // `self` before the slot, so the slot is released first, while the controller is still
    // retained.
    ~EditSlot()
    {
        if (owner_)
            owner_->editing_ = false;
    }
    // A copy would clear the flag a second time, possibly while a later edit holds the slot.
    EditSlot(const EditSlot &) = delete;
    EditSlot &operator=(const EditSlot &) = delete;
    bool taken() const { return owner_ != nullptr; }

private:
    BookContentsController *owner_;
};

BookContentsController::BookContentsController(BookContentsKey key) : bookId_(key.bookId), dataType_(key.dataType) {}

std::shared_ptr<WordBookRepository> BookContentsController::wordbookRepo() const
{
    return ref().read(wordBookRepositoryProvider);
}

std::shared_ptr<reading::ReadingRepository> BookContentsController::readingRepo() const
{
    return ref().read(reading::readingRepositoryProvider);
}

// Reduces a request to true or false, so that an edit needs one test before it patches. Exceptions
// of any type end here and are logged; an empty failureToast means that the user sees nothing.
QCoro::Task<bool> BookContentsController::askServer(const char *operation, QCoro::Task<core::ResponseBase> request,
                                                   QString failureToast)
{
    try {
        co_await std::move(request);
    } catch (...) {
        core::AppLog::operationFailed("LectureTextController", operation, std::current_exception());
        if (!failureToast.isEmpty())
            core::AppToast::show(failureToast);
        co_return false;
    }
    co_return true;
}

// Replaces the whole state. The mounted() test matters because a coroutine can resume after the
// page has gone.
void BookContentsController::publish(BookContentsState next)
{
    if (mounted())
        setState(State::data(std::move(next)));
}

// Applies `update` to the state of this moment, not to the one seen before a request, so changes
// made in between are kept. Does nothing without data. `update` runs before patch() returns, which
// is why callers may capture their locals by reference.
void BookContentsController::patch(const std::function<BookContentsState(const BookContentsState &)> &update)
{
    if (!mounted())
        return;
    if (const BookContentsState *current = state().valueOrNull())
        setState(State::data(update(*current)));
}

QCoro::Task<BookContentsState> BookContentsController::build()
{
    auto self = retain();
    // build() can run again; emplace then replaces the loader of the earlier run.
    loader_.emplace(ref().watch(wordBookRepositoryProvider), ref().watch(reading::readingRepositoryProvider));
    // The copy in the coroutine frame stays valid during the load even if another build() replaces
    // loader_.
    const BookContentsLoader loader = *loader_;
    switch (dataType_) {
    case BookContentsDataType::outsideReading: {
        auto loading = loader.loadOutsideReading(bookId_, 1);
        co_return co_await std::move(loading);
    }
    case BookContentsDataType::selfCreated: {
        auto loading = loader.loadSelfTextbook(bookId_);
        co_return co_await std::move(loading);
    }
    // Leaves the switch for the textbook load below, which also serves as the fallback, so that
    // every path returns a state.
    case BookContentsDataType::textbook:
        break;
    }
    auto loading = loader.loadTextbook(bookId_);
    co_return co_await std::move(loading);
}

QCoro::Task<void> BookContentsController::loadMore()
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    // loadingMore doubles as a lock: it is set below before the first suspension, so a second call
    // during a load returns here.
    if (dataType_ != BookContentsDataType::outsideReading || !shown || shown->loadingMore || !shown->hasMore ||
        !loader_)
        co_return;
    const int nextPage = shown->pageNumber + 1;
    publish(shown->copyWith({.loadingMore = true}));
    BookContentsState page;
    try {
        const BookContentsLoader loader = *loader_;
        auto loading = loader.loadOutsideReading(bookId_, nextPage);
        page = co_await std::move(loading);
    } catch (...) {
        core::AppLog::operationFailed("LectureTextController", "loadMore", std::current_exception());
        // Unlocks for another try. pageNumber has not moved: if page 3 fails, it is still 2 and
        // the next call asks for page 3 again.
        patch([](const BookContentsState &s) { return s.copyWith({.loadingMore = false}); });
        throw;
    }
    // Appends to the chapters shown now and takes only the chapters and hasMore from the new page;
    // the other fields stay. 20 chapters plus a page of 10 give 30.
    patch([&](const BookContentsState &s) {
        std::vector<reading::BookIndexCatalogueBean> chapters = s.catalogueList;
        chapters.insert(chapters.end(), page.catalogueList.begin(), page.catalogueList.end());
        return s.copyWith({.catalogueList = std::move(chapters),
                           .pageNumber = nextPage,
                           .loadingMore = false,
                           .hasMore = page.hasMore});
    });
}

QCoro::Task<void> BookContentsController::toggleCollect()
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    if (!shown || !shown->collectStatus)
        co_return;
    // Copied before the request, because it decides the call, the new value and the toast, and
    // these three must agree. A status other than 0 or 1 does nothing.
    const qint64 status = *shown->collectStatus;
    if (status != 0 && status != 1)
        co_return;
    // Outside reading and self-made books both count as kind 2.
    const qint64 readKindType = dataType_ == BookContentsDataType::textbook ? 1 : 2;
    try {
        auto repository = readingRepo();
        if (status == 0) {
            auto adding = repository->addUserReadBookshelf(readKindType, bookId_);
            co_await std::move(adding);
        } else {
            auto deleting = repository->deleteUserBookshelf(readKindType, bookId_);
            co_await std::move(deleting);
        }
    } catch (...) {
        core::AppLog::operationFailed("LectureTextController", "toggleCollect", std::current_exception());
        co_return;
    }
    // patch() tests this itself, but the toast after it does not.
    if (!mounted())
        co_return;
    patch([status](const BookContentsState &s) { return s.copyWith({.collectStatus = status == 0 ? 1 : 0}); });
    core::AppToast::show(status == 0 ? QStringLiteral("添加成功") : QStringLiteral("取消成功"));
}

// Shows the text the server sends back and leaves the state alone. A failure is only logged.
QCoro::Task<void> BookContentsController::share()
{
    auto self = retain();
    try {
        auto repository = wordbookRepo();
        auto sharing = repository->addTextBookShare(bookId_);
        const QString text = (co_await std::move(sharing)).data;
        if (mounted())
            core::AppToast::show(text);
    } catch (...) {
        core::AppLog::operationFailed("LectureTextController", "share", std::current_exception());
    }
}

// Switching the edit mode in either direction also closes an open unit or page editor. A field
// left out of copyWith keeps its value, so clearing one takes setNull.
void BookContentsController::toggleEdit()
{
    patch([](const BookContentsState &s) {
        return s.copyWith({.editShow = !s.editShow,
                           .editingUnitIndex = setNull<int>(),
                           .pageEditingUnitIndex = setNull<int>(),
                           .pageEditingPageIndex = setNull<int>()});
    });
}

// Stores the index unchecked; commitUnitName() tests it against the unit list before using it.
void BookContentsController::startEditUnit(int unitIndex)
{
    patch([unitIndex](const BookContentsState &s) { return s.copyWith({.editingUnitIndex = unitIndex}); });
}

// Sets both indexes together, since commitPageName() does nothing unless both are there.
void BookContentsController::startEditPage(int unitIndex, int pageIndex)
{
    patch([&](const BookContentsState &s) {
        return s.copyWith({.pageEditingUnitIndex = unitIndex, .pageEditingPageIndex = pageIndex});
    });
}

QCoro::Task<void> BookContentsController::commitUnitName(QString name)
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    if (!shown || !shown->editingUnitIndex)
        co_return;
    const int index = *shown->editingUnitIndex;
    if (!bookContentsIndexIn(index, shown->selfUnitList.size()))
        co_return;
    // Ends the editing without a rename: for an empty name, a unit without an id, a busy slot or a
    // failed request.
    const auto closeEditor = [this] {
        patch([](const BookContentsState &s) { return s.copyWith({.editingUnitIndex = setNull<int>()}); });
    };
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        core::AppToast::show(QStringLiteral("名称不能为空"));
        closeEditor();
        co_return;
    }
    const std::optional<qint64> unitId = shown->selfUnitList[static_cast<std::size_t>(index)].unitId;
    // Held until the coroutine ends, patch included. No other edit that takes the slot, such as
    // deleteUnit() or moveUnit(), can shift the units meanwhile, so `index` still means the same
    // unit after the request.
    EditSlot slot(*this);
    if (!unitId || !slot.taken()) {
        closeEditor();
        co_return;
    }
    const auto repository = wordbookRepo();
    auto renaming = askServer("commitUnitName",
                              repository->updateSelfTextBookUnit(*unitId, trimmed, kSelfTextbookRenameUnit));
    if (!co_await std::move(renaming)) {
        closeEditor();
        co_return;
    }
    patch([&](const BookContentsState &s) { return SelfTextbookStateEditor::renameUnit(s, index, trimmed); });
}

QCoro::Task<void> BookContentsController::commitPageName(QString name)
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    if (!shown || !shown->pageEditingUnitIndex || !shown->pageEditingPageIndex)
        co_return;
    const int unitIndex = *shown->pageEditingUnitIndex;
    const int pageIndex = *shown->pageEditingPageIndex;
    if (!bookContentsIndexIn(unitIndex, shown->selfUnitList.size()))
        co_return;
    const auto closeEditor = [this] {
        patch([](const BookContentsState &s) {
            return s.copyWith({.pageEditingUnitIndex = setNull<int>(), .pageEditingPageIndex = setNull<int>()});
        });
    };
    // Refers into the current state and is good only until that is replaced, so pageId is copied
    // out before the request.
    const shared::BookUnitPageBean &unit = shown->selfUnitList[static_cast<std::size_t>(unitIndex)];
    if (!unit.bookPageDtoList || !bookContentsIndexIn(pageIndex, unit.bookPageDtoList->size())) {
        closeEditor();
        co_return;
    }
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        core::AppToast::show(QStringLiteral("名称不能为空"));
        closeEditor();
        co_return;
    }
    const std::optional<qint64> pageId = unit.bookPageDtoList->at(static_cast<std::size_t>(pageIndex)).pageId;
    EditSlot slot(*this);
    if (!pageId || !slot.taken()) {
        closeEditor();
        co_return;
    }
    const auto repository = wordbookRepo();
    // Pages are renamed through the same call as units; the last argument tells the server that
    // the id is a page's.
    auto renaming = askServer("commitPageName",
                              repository->updateSelfTextBookUnit(*pageId, trimmed, kSelfTextbookRenamePage));
    if (!co_await std::move(renaming)) {
        closeEditor();
        co_return;
    }
    patch([&](const BookContentsState &s) {
        return SelfTextbookStateEditor::renamePage(s, trimmed, pageIndex, unitIndex);
    });
}

// askServer() reports only success, not the new unit, so the whole book is loaded again to show
// it. The slot stays taken during that reload too.
QCoro::Task<void> BookContentsController::addUnit(QString name)
{
    auto self = retain();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        core::AppToast::show(QStringLiteral("单元名称不能为空"));
        co_return;
    }
    EditSlot slot(*this);
    if (!slot.taken())
        co_return;
    const auto repository = wordbookRepo();
    auto adding = askServer("addUnit", repository->addUserSelfTextBookUnit(bookId_, trimmed),
                            QStringLiteral("添加失败"));
    if (!co_await std::move(adding))
        co_return;
    core::AppToast::show(QStringLiteral("添加成功"));
    if (!mounted() || !loader_)
        co_return;
    // The reloaded state replaces the shown one entirely, so the edit mode is noted here and put
    // back below; otherwise adding a unit could end it.
    const BookContentsState *shown = state().valueOrNull();
    const bool editShow = shown && shown->editShow;
    BookContentsState reloaded;
    try {
        const BookContentsLoader loader = *loader_;
        auto loading = loader.loadSelfTextbook(bookId_);
        reloaded = co_await std::move(loading);
    } catch (...) {
        // The unit is on the server; only the reload failed, which says why.
        core::AppLog::operationFailed("LectureTextController", "addUnit", std::current_exception());
        if (mounted())
            core::AppToast::show(core::userFacingErrorMessage(std::current_exception()));
        co_return;
    }
    reloaded.editShow = editShow;
    // publish() would also set data where there is none, hence the extra test.
    if (mounted() && state().valueOrNull())
        publish(std::move(reloaded));
}

// True only after the server has accepted. A bad index, a missing id or a busy slot gives false
// without a toast; a failed request gives false with one.
QCoro::Task<bool> BookContentsController::deleteUnit(int unitIndex)
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    if (!shown || !bookContentsIndexIn(unitIndex, shown->selfUnitList.size()))
        co_return false;
    const std::optional<qint64> unitId = shown->selfUnitList[static_cast<std::size_t>(unitIndex)].unitId;
    EditSlot slot(*this);
    if (!unitId || !slot.taken())
        co_return false;
    const auto repository = wordbookRepo();
    auto deleting = askServer("deleteUnit", repository->delUserSelfTextBookUnitPage(*unitId),
                              QStringLiteral("删除失败"));
    if (!co_await std::move(deleting))
        co_return false;
    patch([unitIndex](const BookContentsState &s) { return SelfTextbookStateEditor::removeUnit(s, unitIndex); });
    core::AppToast::show(QStringLiteral("删除成功"));
    co_return true;
}

// `direction` goes unchanged and unchecked to both the server and the state editor, so the two
// must read it alike or the shown order drifts from the stored one.
QCoro::Task<void> BookContentsController::moveUnit(int unitIndex, int direction)
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    if (!shown || !bookContentsIndexIn(unitIndex, shown->selfUnitList.size()))
        co_return;
    const std::optional<qint64> unitId = shown->selfUnitList[static_cast<std::size_t>(unitIndex)].unitId;
    EditSlot slot(*this);
    if (!unitId || !slot.taken())
        co_return;
    const auto repository = wordbookRepo();
    auto moving = askServer("moveUnit", repository->topSelfTextBookUnit(bookId_, *unitId, direction),
                            QStringLiteral("移动失败"));
    if (!co_await std::move(moving))
        co_return;
    patch([&](const BookContentsState &s) { return SelfTextbookStateEditor::moveUnit(s, direction, unitIndex); });
}

QCoro::Task<void> BookContentsController::movePage(int unitIndex, int pageIndex, int direction)
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    if (!shown || !bookContentsIndexIn(unitIndex, shown->selfUnitList.size()))
        co_return;
    const shared::BookUnitPageBean &unit = shown->selfUnitList[static_cast<std::size_t>(unitIndex)];
    // The order matters: the list is optional and has to exist before its size is read. The unit's
    // id is needed as well, because the request names both the page and its unit.
    if (!unit.bookPageDtoList || !bookContentsIndexIn(pageIndex, unit.bookPageDtoList->size()) || !unit.unitId)
        co_return;
    const std::optional<qint64> pageId = unit.bookPageDtoList->at(static_cast<std::size_t>(pageIndex)).pageId;
    const qint64 unitId = *unit.unitId;
    EditSlot slot(*this);
    if (!pageId || !slot.taken())
        co_return;
    const auto repository = wordbookRepo();
    auto moving = askServer("movePage", repository->topSelfTextBookPage(*pageId, unitId, direction),
                            QStringLiteral("移动失败"));
    if (!co_await std::move(moving))
        co_return;
    patch([&](const BookContentsState &s) {
        return SelfTextbookStateEditor::movePage(s, direction, pageIndex, unitIndex);
    });
}

QCoro::Task<void> BookContentsController::renameBook(QString name)
{
    auto self = retain();
    const BookContentsState *shown = state().valueOrNull();
    const QString trimmed = name.trimmed();
    // Compares after trimming, so "Book " over a shown "Book" sends nothing. A blank name is
    // dropped without a toast.
    if (!shown || trimmed.isEmpty() || shown->bookName == trimmed)
        co_return;
    EditSlot slot(*this);
    if (!slot.taken())
        co_return;
    const auto repository = wordbookRepo();
    auto saving = askServer("renameBook", repository->editBookBasic(bookId_, trimmed), QStringLiteral("修改失败"));
    if (!co_await std::move(saving))
        co_return;
    patch([&](const BookContentsState &s) { return s.copyWith({.bookName = trimmed}); });
}

// Goes without askServer(), so that a failed upload or save reaches the caller.
QCoro::Task<void> BookContentsController::changeCover(QString imagePath)
{
    auto self = retain();
    if (!state().valueOrNull())
        co_return;
    EditSlot slot(*this);
    // Throws where the other edits return quietly, so the caller can tell a busy slot from a
    // changed cover.
    if (!slot.taken())
        throw SelfTextbookEditBusy();
    auto uploader = ref().read(shared::aliOssUploadServiceProvider);
    auto uploading = uploader->uploadBookCover(imagePath);
    const QString address = co_await std::move(uploading);
    // Read again, because the state may have been replaced during the upload. The save takes name
    // and cover together, so the current name goes along; renameBook() cannot change it meanwhile,
    // as the slot is held.
    const BookContentsState *shown = state().valueOrNull();
    const QString bookName = shown ? shown->bookName.value_or(QString()) : QString();
    auto repository = wordbookRepo();
    auto saving = repository->editBookBasic(bookId_, bookName, address);
    co_await std::move(saving);
    // Reached only when upload and save both succeeded; until then the old cover stays.
    patch([&](const BookContentsState &s) { return s.copyWith({.bookCover = address}); });
}

} // namespace movra::features::wordbook::book_contents

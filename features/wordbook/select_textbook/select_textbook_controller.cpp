/*
 * Loads the textbook catalogue as stage tabs with editions as filters, tracks what is selected,
 * and carries out a choice or a cover search. build() invalidates the request gate and calls
 * load(), which asks the server in plan mode and otherwise tries the local cache before the
 * server. Changes to the shown state are made on a copy and published with setState().
 * selectBook() writes to the device only after the server call returned, and recognizeBook()
 * uploads a photo and searches by the address it gets back.
 */
#include "features/wordbook/select_textbook/select_textbook_controller.h"

#include "features/wordbook/select_textbook/recognized_books.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"

#include "core/logger/app_log.h"
#include "core/user/user_storage.h"
#include "shared/upload/ali_oss_upload_service.h"

#include <stdexcept>

namespace movra::features::wordbook {

namespace {

QString selectTextbookDomainId()
{
    return core::UserStorage::storedDomainId();
}

// Gives each stage its preselected filter: 0 for the first edition, -1 when it has none. Stages
// with three, zero and absent editions give {0, -1, -1}.
std::vector<int> selectTextbookFilterList(const std::vector<BookStageResultBean> &stages)
{
    std::vector<int> filters;
    filters.reserve(stages.size());
    for (const BookStageResultBean &stage : stages)
        filters.push_back(stage.bookTypeList && !stage.bookTypeList->empty() ? 0 : -1);
    return filters;
}

// Index of the first stage with this id; 0 when none has it.
int selectTextbookStageIndex(const std::vector<BookStageResultBean> &stages, qint64 stageId)
{
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].id == stageId)
            return static_cast<int>(i);
    }
    return 0;
}

// Unlike the stage lookup, a miss is nullopt and not 0, so load() can keep the activeIndex it
// already set.
std::optional<int> selectTextbookEditionIndex(const BookStageResultBean &stage, qint64 editionId)
{
    if (!stage.bookTypeList)
        return std::nullopt;
    const auto &editions = *stage.bookTypeList;
    for (std::size_t i = 0; i < editions.size(); ++i) {
        if (editions[i].autoId == editionId)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace

const platform::Provider<BookSearchUpload> bookSearchUploadProvider{
    [](platform::Ref &ref) -> BookSearchUpload {
        auto service = ref.watch(shared::aliOssUploadServiceProvider);
        // The function captures the service by value, so it stays usable after this provider
        // callback has returned.
        return [service](QString path) { return service->uploadBookSearch(std::move(path)); };
    },
    {.name = "bookSearchUploadProvider"}};

// One controller per type string, disposed once unused; the coroutines below therefore call
// retain() before they await.
const platform::AsyncNotifierProviderFamily<SelectTextbookController, QString> selectTextbookControllerProvider{
    {.autoDispose = true, .name = "selectTextbookControllerProvider"}};

SelectTextbookController::SelectTextbookController(QString type) : type_(std::move(type)) {}

bool SelectTextbookController::isPlanMode() const
{
    return type_ == QLatin1String(kPlanType);
}

QCoro::Task<SelectTextbookState> SelectTextbookController::build()
{
    // A catalogue fetch left over from an earlier build holds the old generation, so
    // canWriteCache() refuses it from here on. This has to come before load(), whose own fetch
    // takes the new generation.
    gate_.invalidate();
    try {
        auto loading = load();
        co_return co_await std::move(loading);
    } catch (...) {
        core::AppLog::operationFailed("SelectTextbookController", "_load", std::current_exception());
        throw;
    }
}

QCoro::Task<SelectTextbookState> SelectTextbookController::load()
{
    auto self = retain();
    std::vector<BookStageResultBean> stages;
    std::optional<QString> topImage;
    std::optional<TextbookEnglishBean> current;
    std::optional<std::vector<qint64>> classify;
    if (isPlanMode()) {
        auto repository = ref().read(wordBookRepositoryProvider);
        auto fetching = repository->getBookPlanStageDataList();
        BookStageAllBean reply = (co_await std::move(fetching)).data;
        stages = reply.bookStageResultList.value_or(std::vector<BookStageResultBean>{});
        topImage = reply.topImage;
        current = reply.textbookEnglish;
        if (current)
            classify = std::vector<qint64>{current->stageId.value_or(0), current->typeId.value_or(0)};
    } else {
        current = CurrentBookStore::read();
        classify = CurrentBookStore::readClassify();
        auto reading = BookCatalogCache::readCatalog();
        stages = co_await std::move(reading);
        if (!stages.empty()) {
            topImage = WordbookStorage::catalogTopImage();
        } else {
            // topImage is filled through a reference into this coroutine's frame, which stays
            // alive during the await.
            auto fetching = fetchAndCacheCatalogue(topImage);
            stages = co_await std::move(fetching);
        }
    }

    SelectTextbookState state;
    state.tabList = std::move(stages);
    state.filterSelectList = selectTextbookFilterList(state.tabList);
    // Both an empty list and a leading -1 become 0.
    state.activeIndex = std::max(state.filterSelectList.empty() ? 0 : state.filterSelectList.front(), 0);
    // The pair is {stage id, edition id}; with any other length the first tab stays selected.
    if (current && classify && classify->size() == 2) {
        const qint64 stageId = (*classify)[0];
        const qint64 editionId = (*classify)[1];
        const std::optional<qint64> stageType = current->stageType;
        // Outside plan mode the pair sets both tab and edition. In plan mode stage type 1 does the
        // same, 2 sets only the tab, and any other value leaves the first tab.
        if (!isPlanMode() || stageType == 1) {
            state.tabCurrentIndex = selectTextbookStageIndex(state.tabList, stageId);
            // The lookup returns 0 for a miss as well, so the id is compared again. With stages 11
            // and 12 and a saved id 30, tab 0 is chosen, but 11 is not 30 and no edition is
            // searched.
            if (!state.tabList.empty() && state.tabList[state.tabCurrentIndex].id == stageId) {
                if (auto edition = selectTextbookEditionIndex(state.tabList[state.tabCurrentIndex], editionId))
                    state.activeIndex = *edition;
            }
        } else if (stageType == 2) {
            state.tabCurrentIndex = selectTextbookStageIndex(state.tabList, stageId);
        }
    }
    if (current)
        state.selectAutoId = current->autoId;
    state.topImage = std::move(topImage);
    co_return state;
}

QCoro::Task<std::vector<BookStageResultBean>>
SelectTextbookController::fetchAndCacheCatalogue(std::optional<QString> &topImage)
{
    auto self = retain();
    // Generation and domain are taken before the request, so the guard can notice a rebuild or a
    // change of domain while the reply was on its way.
    const auto generation = gate_.generation();
    const QString domainId = selectTextbookDomainId();
    auto repository = ref().read(wordBookRepositoryProvider);
    auto fetching = repository->getBookStageDataList();
    BookStageAllBean reply = (co_await std::move(fetching)).data;
    topImage = reply.topImage;
    // Copied out before reply is moved into save(); the stages are returned even when the cache
    // may not be written.
    std::vector<BookStageResultBean> stages = reply.bookStageResultList.value_or(std::vector<BookStageResultBean>{});
    // Capturing self retains the controller for as long as save() holds the guard, which uses
    // `this`.
    BookCatalogCache::Guard guard = [this, self, generation, domainId]() -> std::optional<bool> {
        return canWriteCache(generation, domainId);
    };
    if (guard().value_or(false)) {
        auto saving = BookCatalogCache::save(std::move(reply), guard);
        co_await std::move(saving);
    }
    co_return stages;
}

bool SelectTextbookController::canWriteCache(platform::RequestGate::Token generation, const QString &domainId) const
{
    return mounted() && gate_.isCurrent(generation) && selectTextbookDomainId() == domainId;
}

void SelectTextbookController::selectTab(int index)
{
    const SelectTextbookState *current = state().valueOrNull();
    if (!current || index < 0 || index >= static_cast<int>(current->tabList.size()))
        return;
    SelectTextbookState next = *current;
    // A new tab starts from its own preselected filter, so an index from the former tab never
    // carries over. filterSelectList itself is not changed, and coming back to a tab starts from
    // that filter again.
    next.tabCurrentIndex = index;
    const int first = index < static_cast<int>(next.filterSelectList.size()) ? next.filterSelectList[index] : 0;
    next.activeIndex = std::max(first, 0);
    setState(State::data(std::move(next)));
}

void SelectTextbookController::selectFilter(int index)
{
    const SelectTextbookState *current = state().valueOrNull();
    if (!current)
        return;
    SelectTextbookState next = *current;
    next.activeIndex = index;
    setState(State::data(std::move(next)));
}

std::optional<qint64> SelectTextbookController::editionIdOf(const SelectTextbookState &state, int classifyIndex) const
{
    if (classifyIndex < 0 || state.tabCurrentIndex < 0 ||
        state.tabCurrentIndex >= static_cast<int>(state.tabList.size()))
        return std::nullopt;
    const auto &editions = state.tabList[state.tabCurrentIndex].bookTypeList;
    if (!editions || classifyIndex >= static_cast<int>(editions->size()))
        return std::nullopt;
    return (*editions)[classifyIndex].autoId;
}

void SelectTextbookController::publishSelecting(bool selecting)
{
    // Starts from the state of this moment, so a tab or filter changed during a request is kept.
    const SelectTextbookState *current = state().valueOrNull();
    if (!current)
        return;
    SelectTextbookState next = *current;
    next.selecting = selecting;
    setState(State::data(std::move(next)));
}

QCoro::Task<bool> SelectTextbookController::selectBook(TextbookEnglishBean book, int classifyIndex, qint64 topId)
{
    auto self = retain();
    const SelectTextbookState *shown = state().valueOrNull();
    // Calling without data is the caller's error and throws; false is kept for a choice that is
    // already running.
    if (!shown)
        throw std::logic_error("selectBook without a loaded catalogue");
    if (choosing_)
        co_return false;
    // A copy, because publishSelecting() replaces the state and the tab may change during the
    // request, while the edition must come from the tab shown at the time of the call.
    const SelectTextbookState taken = *shown;
    const qint64 bookId = book.autoId.value_or(0);
    // Set before the first await, so a second call already meets the check above.
    choosing_ = true;
    publishSelecting(true);
    auto repository = ref().read(wordBookRepositoryProvider);
    try {
        if (isPlanMode()) {
            auto sending = repository->userBookPlanUnitAddChoice(bookId, book.stageType.value_or(1));
            co_await std::move(sending);
        } else {
            auto sending = repository->userBookAddChoice(bookId);
            co_await std::move(sending);
        }
    } catch (...) {
        // Both flags are released before rethrowing, so that another attempt is possible; the
        // stores have not been touched yet.
        choosing_ = false;
        publishSelecting(false);
        throw;
    }
    choosing_ = false;
    if (!isPlanMode()) {
        // In a tab with editions 21 and 22, index 1 saves 22; index 5 has no edition, and topId is
        // saved in both places.
        const qint64 editionId = editionIdOf(taken, classifyIndex).value_or(topId);
        CurrentBookStore::save(book, std::vector<qint64>{topId, editionId});
        WordbookStorage::clearUnripeWordIdList();
    }
    WordbookStorage::clearStudyUnitList();
    // The stores above are written even if the controller was disposed meanwhile, since the server
    // call has succeeded; only publishing needs it mounted.
    if (mounted()) {
        // Prefers the present state, to keep changes made during the request; taken serves when a
        // rebuild has left no data.
        SelectTextbookState chosen = state().valueOrNull() ? *state().valueOrNull() : taken;
        chosen.selectAutoId = book.autoId;
        chosen.selecting = false;
        setState(State::data(std::move(chosen)));
        ref().invalidate(wordbookHomeControllerProvider);
    }
    co_return true;
}

QCoro::Task<BookSearchResult> SelectTextbookController::recognizeBook(QString path)
{
    auto self = retain();
    // Both providers are read before the first await, after which the controller may no longer be
    // mounted.
    const BookSearchUpload upload = ref().read(bookSearchUploadProvider);
    auto repository = ref().read(wordBookRepositoryProvider);
    auto uploading = upload(std::move(path));
    BookSearchResult result;
    result.imageUrl = co_await std::move(uploading);
    // Comes before the search, so the address counts as uploaded even when the search throws.
    if (mounted())
        ref().read(recognizedBooksProvider.notifier()).rememberUpload(result.imageUrl);
    auto searching = repository->searchTextBookByImg(result.imageUrl);
    SearchBookResultBean found = (co_await std::move(searching)).data;
    // A reply without a list becomes an empty one. The candidates are only returned; handing them
    // to recognizedBooksProvider is left to the caller.
    result.books = found.bookList.value_or(std::vector<TextbookEnglishBean>{});
    co_return result;
}

} // namespace movra::features::wordbook

/*
 * Loads a paged word list and edits it on request. Page loads after the first take a token from
 * one request gate before they wait and check it afterwards, which decides whether their answer
 * still counts. Word toggles and the removal skip the gate and edit whatever list is shown when
 * the server answers. Edits to shown data go through one copy-and-set helper, so anything needed
 * from the old state has to be read before the next edit or wait. The loader exists only once
 * build has run, and loads do nothing without it.
 */
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_controller.h"

#include "features/reading/data/repositories/reading_repository.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "core/toast/app_toast.h"

#include <algorithm>

namespace movra::features::reading::vocabulary_progress_list {

namespace {

// Fields not set here keep their defaults, so a retry that ends here also drops the filter, the
// checked words and the cover mode of the earlier state.
VocabularyProgressListState firstState(StudyListPageData page)
{
    VocabularyProgressListState state;
    state.wordList = std::move(page.words);
    state.canLoadMore = page.hasMore;
    state.totalSize = page.totalSize;
    state.lastCollectId = page.nextCursor;
    return state;
}

// A missing id reads as 0 and would match a search for 0, so the caller rules out ids of 0 and
// below first. The pointer goes into the state's own list and is void once that state is replaced.
const UserMasterWordBean *wordOf(const VocabularyProgressListState &state, qint64 wordId)
{
    const auto found = std::ranges::find_if(state.wordList, [wordId](const UserMasterWordBean &w) {
        return w.wordsBasicId.value_or(0) == wordId;
    });
    return found == state.wordList.end() ? nullptr : &*found;
}

} // namespace

VocabularyProgressListController::VocabularyProgressListController(VocabularyProgressListType type)
    : type_(type), selection_(std::make_unique<wordbook::WordCardSelectionController>())
{}

// Invalidating the gate first keeps loads begun before this build from writing their answer over
// the new list. The watch ties the build to the repository, and the loader is made anew from it
// each time.
QCoro::Task<VocabularyProgressListState> VocabularyProgressListController::build()
{
    auto self = retain();
    loads_.invalidate();
    loader_.emplace(ref().watch(readingRepositoryProvider));
    // The copy lives in the coroutine frame, so a later build that replaces loader_ during the
    // wait does not pull the loader from under this request.
    const VocabularyProgressListLoader loader = *loader_;
    auto loading = loader.loadPage(0, type_, 0);
    co_return firstState(co_await std::move(loading));
}

// Does nothing once unmounted or while the state holds no data, so callers may use it after a wait
// without checks of their own. The change works on a copy; pointers into the former state must not
// be used afterwards.
void VocabularyProgressListController::publish(const std::function<void(VocabularyProgressListState &)> &change)
{
    if (!mounted())
        return;
    const VocabularyProgressListState *current = state().valueOrNull();
    if (!current)
        return;
    VocabularyProgressListState next = *current;
    change(next);
    setState(State::data(std::move(next)));
}

// Without `reset` the page is appended, with it the list is replaced. `filterIndex` is given only
// when the filter changes, so other loads leave selectIndex alone.
QCoro::Task<void> VocabularyProgressListController::loadWords(bool reset, qint64 wordsType,
                                                              std::optional<int> filterIndex)
{
    auto self = retain();
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || !loader_)
        co_return;
    const platform::RequestGate::Token token = loads_.begin();
    // Read before the publish below, which replaces the state `shown` points into. With
    // lastCollectId 57 a further page is asked for from 57; a reset or an empty list asks from 0.
    const qint64 cursor = reset || shown->wordList.empty() ? 0 : shown->lastCollectId;
    publish([](VocabularyProgressListState &s) { s.isLoading = true; });
    const VocabularyProgressListLoader loader = *loader_;
    StudyListPageData page;
    try {
        auto loading = loader.loadPage(cursor, type_, wordsType);
        page = co_await std::move(loading);
    } catch (...) {
        // An overtaken load ends without an error, since isLoading now belongs to the newer load.
        // The newest one clears the mark and passes the error on, with words and filter unchanged.
        if (!isActive(loads_, token))
            co_return;
        publish([](VocabularyProgressListState &s) { s.isLoading = false; });
        throw;
    }
    if (!isActive(loads_, token))
        co_return;
    publish([&](VocabularyProgressListState &s) {
        if (reset)
            s.wordList = std::move(page.words);
        else
            s.wordList.insert(s.wordList.end(), page.words.begin(), page.words.end());
        s.canLoadMore = page.hasMore;
        s.totalSize = page.totalSize;
        s.lastCollectId = page.nextCursor;
        s.isLoading = false;
        // Stored only together with its words: after a failed filter change, loadMore and refresh
        // still ask for the type of the list on show.
        s.wordsType = wordsType;
        if (filterIndex)
            s.selectIndex = *filterIndex;
        // Load more clears the checks too, as checkedAll was worked out against a totalSize that
        // this page may have changed.
        s.checkedAll = false;
        s.selectWordList.clear();
    });
}

// The isLoading check keeps two calls from asking with the same cursor, which would overtake the
// page already on its way.
QCoro::Task<void> VocabularyProgressListController::loadMore()
{
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || shown->isLoading || !shown->canLoadMore || shown->wordList.empty())
        co_return;
    co_await loadWords(false, shown->wordsType, std::nullopt);
}

QCoro::Task<void> VocabularyProgressListController::refresh()
{
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || shown->isLoading)
        co_return;
    co_await loadWords(true, shown->wordsType, std::nullopt);
}

// Callers during a run share it. The failure ends up in the state as an error instead of being
// thrown, and the load uses words type 0 whatever filter was set before.
QCoro::Task<void> VocabularyProgressListController::retry()
{
    auto self = retain();
    co_await retrying_.run([this, self]() -> QCoro::Task<void> {
        // Taken before the state turns to loading, so an earlier page load still running can no
        // longer apply.
        const platform::RequestGate::Token token = loads_.begin();
        selection_->reset();
        if (!mounted() || !loader_)
            co_return;
        setState(State::loading());
        const VocabularyProgressListLoader loader = *loader_;
        State outcome = State::loading();
        try {
            auto loading = loader.loadPage(0, type_, 0);
            outcome = State::data(firstState(co_await std::move(loading)));
        } catch (...) {
            outcome = State::error(std::current_exception());
        }
        if (isActive(loads_, token))
            setState(std::move(outcome));
    });
}

QCoro::Task<void> VocabularyProgressListController::selectModelChange(int index)
{
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || index < 0 || index >= static_cast<int>(std::size(kFilterWordsTypes)))
        co_return;
    // selectIndex changes only when a load succeeds. With 0 shown and 1 loading, choosing 0 again
    // passes this check because of isLoading, starts a new load and so discards the answer for 1.
    if (index == shown->selectIndex && !shown->isLoading)
        co_return;
    selection_->reset();
    co_await loadWords(true, kFilterWordsTypes[index], index);
}

void VocabularyProgressListController::sectionChange(wordbook::WordShowType showIndex)
{
    selection_->reset();
    publish([showIndex](VocabularyProgressListState &s) { s.showIndex = showIndex; });
}

// Ids of 0 and below are ignored, since 0 is what a word without an id reads as.
void VocabularyProgressListController::selectWordChange(qint64 wordId)
{
    if (wordId > 0)
        selection_->select(wordId, {.expand = true, .reveal = true});
}

QCoro::Task<void> VocabularyProgressListController::toggleMaster(qint64 wordId)
{
    return toggle(wordId, true);
}

QCoro::Task<void> VocabularyProgressListController::toggleCollect(qint64 wordId)
{
    return toggle(wordId, false);
}

// Sends the opposite of the word's present mark and changes the list only after the server
// accepts. Failures end here, at most as a toast, so the caller gets a normal return.
QCoro::Task<void> VocabularyProgressListController::toggle(qint64 wordId, bool master)
{
    auto self = retain();
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || wordId <= 0)
        co_return;
    const UserMasterWordBean *word = wordOf(*shown, wordId);
    const qint64 running = master ? shown->masterLoadingId : shown->collectLoadingId;
    if (!word || running == wordId)
        co_return;
    // Worked out before the publish below, which makes `word` and `shown` invalid. A missing
    // status counts as not set.
    const bool wasSet = (master ? word->masterStatus : word->collectStatus).value_or(0) == 1;
    publish([&](VocabularyProgressListState &s) { (master ? s.masterLoadingId : s.collectLoadingId) = wordId; });

    const std::shared_ptr<wordbook::WordBookRepository> repository = ref().read(wordbook::wordBookRepositoryProvider);
    try {
        auto sending = master ? (wasSet ? repository->cancelMasterWordBasic(wordId) : repository->masterWordBasic(wordId))
                              : (wasSet ? repository->cancelCollectWord(wordId) : repository->addCollectWord(wordId));
        co_await std::move(sending);
        publish([&](VocabularyProgressListState &s) {
            // Goes by id through the list of this moment, since a load may have replaced it during
            // the wait. Each entry with the id is changed; if none is left, nothing happens.
            for (UserMasterWordBean &w : s.wordList) {
                if (w.wordsBasicId.value_or(0) == wordId)
                    (master ? w.masterStatus : w.collectStatus) = wasSet ? 0 : 1;
            }
        });
    } catch (const core::ResponseError &refused) {
        // Another envelope code. A refused collect with the server's message
        // shows no toast of its own.
        if (master)
            core::AppToast::show(refused.msg().isEmpty() ? QStringLiteral("操作失败") : refused.msg());
        else if (refused.msg().isEmpty())
            core::AppToast::show(wasSet ? QStringLiteral("取消收藏异常") : QStringLiteral("添加收藏异常"));
    } catch (...) {
        if (master)
            core::AppToast::show(wasSet ? QStringLiteral("取消掌握异常") : QStringLiteral("添加掌握异常"));
        else
            core::AppToast::show(wasSet ? QStringLiteral("取消收藏异常") : QStringLiteral("添加收藏异常"));
    }
    publish([&](VocabularyProgressListState &s) {
        qint64 &loading = master ? s.masterLoadingId : s.collectLoadingId;
        // One id is held per kind of toggle. If word 8 was toggled while 5 was still running, the
        // field holds 8, and the end of 5 must leave it.
        if (loading == wordId)
            loading = -1;
    });
}

// removeWordId is what removeSingle later acts on, so this has to come before the confirmation.
void VocabularyProgressListController::deleteModalShow(qint64 wordId)
{
    publish([wordId](VocabularyProgressListState &s) {
        s.removeModalShow = true;
        s.removeWordId = wordId;
    });
}

void VocabularyProgressListController::delModalCancel()
{
    publish([](VocabularyProgressListState &s) {
        s.removeModalShow = false;
        s.removeWordId = -1;
    });
}

// After a failure the list and removeWordId stay as they were, so a repeated call tries the same
// word again.
QCoro::Task<void> VocabularyProgressListController::removeSingle()
{
    auto self = retain();
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || shown->removeWordId <= 0 || type_ != VocabularyProgressListType::mastered)
        co_return;
    // Copied out because the wait may see the state replaced or removeWordId reset by a cancel.
    const qint64 wordId = shown->removeWordId;
    const std::shared_ptr<wordbook::WordBookRepository> repository = ref().read(wordbook::wordBookRepositoryProvider);
    try {
        auto removing = repository->cancelMasterWordBasic(wordId);
        co_await std::move(removing);
    } catch (const core::ResponseError &refused) {
        core::AppToast::show(refused.msg().isEmpty() ? QString::fromUtf8(kRemoveFailed) : refused.msg());
        co_return;
    } catch (...) {
        core::AppToast::show(QString::fromUtf8(kRemoveFailed));
        co_return;
    }
    if (!mounted())
        co_return;
    selection_->remove(wordId);
    publish([wordId](VocabularyProgressListState &s) {
        std::erase_if(s.wordList, [wordId](const UserMasterWordBean &w) { return w.wordsBasicId.value_or(0) == wordId; });
        // Lowered by hand, as the list is not loaded again; the floor of 0 covers a total that was
        // already 0.
        s.totalSize = std::max<qint64>(0, s.totalSize - 1);
        s.removeModalShow = false;
        s.removeWordId = -1;
    });
    core::AppToast::show(QString::fromUtf8(kRemoved));
}

void VocabularyProgressListController::handleCheck(qint64 wordId)
{
    if (wordId <= 0)
        return;
    publish([wordId](VocabularyProgressListState &s) {
        // An erase count of 0 means the word was not checked, so it is added; otherwise the erase
        // itself was the uncheck.
        if (std::erase(s.selectWordList, wordId) == 0)
            s.selectWordList.push_back(wordId);
        // Compared with the total, not with the loaded words: 10 checked of 10 loaded gives false
        // while totalSize is 25.
        s.checkedAll = static_cast<qint64>(s.selectWordList.size()) == s.totalSize;
    });
}

// A selected word that is no longer in the list also gives 0, so the caller has to rule out an
// empty list before using the result as an index.
int VocabularyProgressListController::startStudyIndex() const
{
    const VocabularyProgressListState *shown = state().valueOrNull();
    if (!shown || shown->wordList.empty() || !selection_->selectedId())
        return 0;
    const qint64 selected = *selection_->selectedId();
    for (std::size_t i = 0; i < shown->wordList.size(); ++i) {
        if (shown->wordList[i].wordsBasicId.value_or(0) == selected)
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace movra::features::reading::vocabulary_progress_list

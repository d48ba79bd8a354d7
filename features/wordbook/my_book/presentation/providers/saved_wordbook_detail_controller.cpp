/*
 * Loads and edits a paged list of saved words, either collected or wrong ones depending on kind_.
 * Page loads all pass through loadWords, which refresh, loadMore and selectModelChange call with
 * different flags. Methods take the current value, change it, publish it, and after an await fetch
 * the value again, since the list may have moved on meanwhile. Two gates decide whether a reply
 * still counts: lifecycle_ for the life of the build, loads_ for the newest page load. Marking a
 * word as mastered shows at once and is rolled back on failure, while deletes touch the list after
 * the request succeeds.
 */
#include "features/wordbook/my_book/presentation/providers/saved_wordbook_detail_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::my_book {

namespace {

using Detail = SavedWordbookDetailState;
using router::SavedWordbookDetailKind;

void logFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("SavedWordbookDetailController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(failure));
}

void toast(const char *text) { core::AppToast::show(QString::fromUtf8(text)); }

// The pointer leads into the given state's wordList, so it must be used before that state is
// published with a move or its list changes. Null means the word is not listed.
WordBookWordItem *findWord(Detail &state, qint64 id)
{
    const auto found = std::find_if(state.wordList.begin(), state.wordList.end(),
                                    [id](const WordBookWordItem &word) { return word.id() == id; });
    return found == state.wordList.end() ? nullptr : &*found;
}

} // namespace

// An index other than 1 or 2 gives 0, the same as entry 0. selectModelChange rejects indexes
// outside 0 to 2 before it asks.
qint64 SavedWordbookDetailController::wordsTypeAt(int selectIndex)
{
    switch (selectIndex) {
    case 1:
        return 4;
    case 2:
        return 3;
    default:
        return 0;
    }
}

SavedWordbookDetailController::SavedWordbookDetailController(SavedWordbookDetailKind kind)
    : kind_(kind)
{
}

SavedWordbookDetailController::~SavedWordbookDetailController() = default;

QCoro::Task<Detail> SavedWordbookDetailController::build()
{
    lifecycle_.invalidate();
    loads_.invalidate();
    // The fresh list is loaded with wordsType 0, so a filter remembered from before the rebuild
    // must not be restored onto it.
    pendingListed_.reset();
    repository_ = ref().watch(wordBookRepositoryProvider);
    loader_ = std::make_shared<SavedWordbookDetailLoader>(repository_);
    // The local copy keeps this loader alive across the awaits even if another build replaces
    // loader_.
    const auto loader = loader_;
    auto asking = loader->loadPage(kind_, 0);
    WordBookDetailPageData page = co_await std::move(asking);
    auto reading = core::readShowWordWriting(ref());
    const bool showWordWriting = co_await std::move(reading);

    Detail built;
    built.wordList = std::move(page.items);
    built.canLoadMore = page.hasMore;
    built.totalSize = page.totalSize;
    built.lastWrongId = page.lastWrongId;
    built.showWordWriting = showWordWriting;
    co_return built;
}

QCoro::Task<void> SavedWordbookDetailController::refresh()
{
    auto self = retain();
    auto loading = loadWords(true);
    co_await std::move(loading);
}

QCoro::Task<void> SavedWordbookDetailController::loadWords(bool replace, bool supersede)
{
    auto self = retain();
    auto current = currentValue();
    // Only a filter change supersedes a running load.
    if (!current || (current->isLoadding && !supersede))
        co_return;
    // The lifecycle generation is merely read, while begin moves the load gate and so makes the
    // reply of an earlier load stale.
    const auto life = lifecycle_.generation();
    const auto load = loads_.begin();
    const bool fromStart = replace || current->wordList.empty();
    // The cursor is the last listed word's collectId: a list ending in 57 sends 57, and a missing
    // id sends 0. A load from the start sends 0 for both cursors.
    const qint64 lastCollectId = fromStart ? 0 : current->wordList.back().collectId.value_or(0);
    const qint64 lastWrongId = fromStart ? 0 : current->lastWrongId;
    const qint64 wordsType = current->wordsType;
    current->isLoadding = true;
    publish(std::move(*current));
    const auto loader = loader_;
    try {
        auto asking = loader->loadPage(kind_, wordsType, lastCollectId, lastWrongId);
        WordBookDetailPageData page = co_await std::move(asking);
        auto latest = currentValue();
        // A superseded load leaves isLoadding set, because the flag now belongs to the newer load.
        if (!isActive(lifecycle_, life) || !loads_.isCurrent(load) || !latest)
            co_return;
        if (replace)
            latest->wordList = std::move(page.items);
        else
            std::move(page.items.begin(), page.items.end(), std::back_inserter(latest->wordList));
        latest->canLoadMore = page.hasMore;
        latest->totalSize = page.totalSize;
        // For the other kind the next cursor is read from the last word in the list, so this field
        // is left as it was.
        if (kind_ == SavedWordbookDetailKind::wrong)
            latest->lastWrongId = page.lastWrongId;
        latest->isLoadding = false;
        // The listed words now match the chosen filter, so there is nothing left to restore. The
        // checks are cleared after an appended page as well as after a replaced list.
        pendingListed_.reset();
        latest->checkedAll = false;
        latest->selectWordList.clear();
        publish(std::move(*latest));
    } catch (...) {
        // A superseded failure shows no toast and leaves pendingListed_ alone, since the newer
        // load may still need it.
        if (!isActive(lifecycle_, life) || !loads_.isCurrent(load))
            co_return;
        auto latest = currentValue();
        if (!latest)
            co_return;
        logFailure("loadWords", std::current_exception());
        latest->isLoadding = false;
        // This is empty when a refresh or a further page failed, and the filter then stays as it
        // is.
        if (const auto listed = std::exchange(pendingListed_, std::nullopt)) {
            // The old filter's words stay listed: so does its menu entry, and
            // the next page continues where that list ended.
            latest->wordsType = listed->wordsType;
            latest->selectIndex = listed->selectIndex;
            latest->lastWrongId = listed->lastWrongId;
            latest->canLoadMore = listed->canLoadMore;
        }
        publish(std::move(*latest));
        toast(kLoadFailed);
    }
}

QCoro::Task<void> SavedWordbookDetailController::loadMore()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || current->isLoadding || !current->canLoadMore || current->wordList.empty())
        co_return;
    auto loading = loadWords(false);
    co_await std::move(loading);
}

// The words of the old filter stay listed until the new page arrives. Going from entry 0 to 1 and
// on to 2 before a reply remembers entry 0 alone, so if the last load fails the menu returns to 0.
QCoro::Task<void> SavedWordbookDetailController::selectModelChange(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index < 0 || index > 2 || index == current->selectIndex)
        co_return;
    // A change during another change's load keeps the filter still listed.
    if (!pendingListed_)
        pendingListed_ = Filter{current->wordsType, current->selectIndex, current->lastWrongId, current->canLoadMore};
    selection_->reset();
    current->wordsType = wordsTypeAt(index);
    current->selectIndex = index;
    // A provisional value: the loaded page or the restored filter overwrites it, and isLoadding
    // holds loadMore back until then.
    current->canLoadMore = true;
    current->lastWrongId = 0;
    current->checkedAll = false;
    current->selectWordList.clear();
    publish(std::move(*current));
    // The second flag is needed because isLoadding may still be set by the load this one replaces.
    auto loading = loadWords(true, true);
    co_await std::move(loading);
}

QCoro::Task<void> SavedWordbookDetailController::toggleMaster(qint64 wordId)
{
    auto self = retain();
    auto current = currentValue();
    // A second tap on the same word is ignored while its request runs, but a different word may be
    // toggled meanwhile.
    if (!current || wordId <= 0 || current->masterLoadingId == wordId)
        co_return;
    WordBookWordItem *word = findWord(*current, wordId);
    if (!word)
        co_return;
    // Copied before the optimistic change so that a failure can put the whole item back.
    const WordBookWordItem before = *word;
    const bool wasMastered = before.mastered();
    word->masterStatus = wasMastered ? 0 : 1;
    current->masterLoadingId = wordId;
    publish(std::move(*current));
    const auto life = lifecycle_.generation();
    const auto repository = repository_;
    bool failed = false;
    try {
        auto asking = wasMastered ? repository->cancelMasterWordBasic(wordId) : repository->masterWordBasic(wordId);
        const core::ResponseBase reply = co_await std::move(asking);
        // A reply that reports no success is rolled back just like a thrown error.
        failed = !reply.isSuccess();
    } catch (...) {
        if (isActive(lifecycle_, life))
            logFailure("toggleMaster", std::current_exception());
        failed = true;
    }
    auto latest = currentValue();
    if (!isActive(lifecycle_, life) || !latest)
        co_return;
    if (failed) {
        // The word may have left the list during the request. Then there is nothing to restore,
        // but the toast still appears.
        if (WordBookWordItem *listed = findWord(*latest, wordId))
            *listed = before;
        toast(wasMastered ? kUnmasterFailed : kMasterFailed);
    }
    // Toggling word 5 and then word 8 leaves 8 in this field, and the reply for 5 must not clear
    // it.
    if (latest->masterLoadingId == wordId)
        latest->masterLoadingId = -1;
    publish(std::move(*latest));
}

QCoro::Task<void> SavedWordbookDetailController::selectThemeConfirm()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current)
        co_return;
    if (current->selectWordList.empty()) {
        toast(kChooseWords);
        co_return;
    }
    const auto life = lifecycle_.generation();
    // The ids are fixed here, so checks changed during the request do not alter which words are
    // dropped afterwards.
    const std::vector<qint64> sent = current->selectWordList;
    const bool all = current->checkedAll;
    const qint64 type = kind_ == SavedWordbookDetailKind::collect ? 1 : 2;
    const auto repository = repository_;
    try {
        auto asking = repository->userWordBatchDeletion(sent, all ? 1 : 0, type);
        co_await std::move(asking);
    } catch (...) {
        if (isActive(lifecycle_, life)) {
            logFailure("selectThemeConfirm", std::current_exception());
            toast(kDeleteFailed);
        }
        co_return;
    }
    auto latest = currentValue();
    if (!isActive(lifecycle_, life) || !latest)
        co_return;
    dropWords(*latest, latest->totalSize, sent, all);
    latest->checkedAll = false;
    latest->selectWordList.clear();
    // With no words left there is nothing to check, so the check mode is closed too.
    if (latest->wordList.empty())
        latest->showAllcheck = false;
    publish(std::move(*latest));
    toast(kDeleted);
}

QCoro::Task<void> SavedWordbookDetailController::removeSingle()
{
    auto self = retain();
    const auto current = currentValue();
    // removeWordId has to be set before this call. A failed request leaves it in place, so calling
    // again targets the same word.
    if (!current || current->removeWordId <= 0)
        co_return;
    const auto life = lifecycle_.generation();
    const qint64 wordId = current->removeWordId;
    const auto repository = repository_;
    try {
        auto asking = kind_ == SavedWordbookDetailKind::collect ? repository->cancelCollectWord(wordId)
                                                                 : repository->cancelUserWrongWord(wordId);
        co_await std::move(asking);
    } catch (...) {
        if (isActive(lifecycle_, life)) {
            logFailure("removeSingle", std::current_exception());
            toast(kDeleteFailed);
        }
        co_return;
    }
    auto latest = currentValue();
    if (!isActive(lifecycle_, life) || !latest)
        co_return;
    dropWords(*latest, latest->totalSize, {wordId}, false);
    latest->removeWordId = -1;
    publish(std::move(*latest));
    toast(kRemoved);
}

} // namespace movra::features::wordbook::my_book

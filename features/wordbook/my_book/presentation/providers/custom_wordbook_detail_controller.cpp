/*
 * Loads a custom wordbook's units and the words of one unit, and applies paging, unit switches,
 * deletes and renames to the published state. Operations follow one pattern: copy the current
 * state, note the gate tokens, await the repository or loader, then read the state again and
 * publish only if the tokens still hold. Page loads and refreshes supersede each other through the
 * load gate, while deletes and renames look only at the lifecycle gate, and deletes also at the
 * unit. Failures end in a toast, except in build() and refreshAll(), which pass them on.
 */
#include "features/wordbook/my_book/presentation/providers/custom_wordbook_detail_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"


namespace movra::features::wordbook::my_book {

namespace {

using Detail = CustomWordbookDetailState;

qint64 idOf(const SelfWordsListBean &word) { return word.wordsBasicId.value_or(0); }

// Tab index and unit id travel together so that the state never gets one without the other.
struct UnitChoice
{
    int index = 0;
    qint64 unitId = 0;
};

// The unit whose courseId is `keep`, else the first; unit id 0 without units.
UnitChoice chooseUnit(const std::vector<SelfBookUnitDataBean> &units, std::optional<qint64> keep)
{
    // With course ids 7 and 9, keeping 9 gives index 1 and id 9; if 9 is no longer there, the
    // result is index 0 and id 7. A unit without a course id counts as 0.
    if (keep) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i].courseId.value_or(0) == *keep)
                return {static_cast<int>(i), *keep};
        }
    }
    return {0, units.empty() ? 0 : units.front().courseId.value_or(0)};
}

void logFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("CustomWordbookDetailController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(failure));
}

void toast(const char *text) { core::AppToast::show(QString::fromUtf8(text)); }

} // namespace

CustomWordbookDetailController::CustomWordbookDetailController(qint64 bookId)
    : bookId_(bookId)
{
}

CustomWordbookDetailController::~CustomWordbookDetailController() = default;

QCoro::Task<Detail> CustomWordbookDetailController::build()
{
    // Both gates move before the first await, so operations begun under the earlier build find
    // their tokens stale and drop their results.
    lifecycle_.invalidate();
    loads_.invalidate();
    repository_ = ref().watch(wordBookRepositoryProvider);
    loader_ = std::make_shared<CustomWordbookDetailLoader>(repository_);
    // The local copy keeps this loader alive through the awaits even if a rebuild replaces
    // loader_.
    const auto loader = loader_;
    const qint64 bookId = bookId_;
    auto askingUnits = loader->loadUnits(bookId);
    CustomWordbookUnitData units = co_await std::move(askingUnits);
    // A build has no unit to keep and takes the first. The words are asked for only afterwards
    // because they need its id.
    const UnitChoice unit = chooseUnit(units.units, std::nullopt);
    auto askingWords = loader->loadWords(bookId, unit.unitId);
    CustomWordbookWordsData words = co_await std::move(askingWords);
    auto reading = core::readShowWordWriting(ref());
    const bool showWordWriting = co_await std::move(reading);

    // Filled only when all three loads have succeeded; a failure in one of them fails the whole
    // build.
    Detail built;
    built.bookName = units.bookName.value_or(QString());
    built.unitList = std::move(units.units);
    built.tabCurrentIndex = unit.index;
    built.unitId = unit.unitId;
    built.wordList = std::move(words.words);
    built.canLoadMore = words.hasMore;
    built.wordsTotal = words.total.value_or(0);
    built.showWordWriting = showWordWriting;
    co_return built;
}

QCoro::Task<void> CustomWordbookDetailController::refreshAll()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current)
        co_return;
    const auto life = lifecycle_.generation();
    // begin() makes a page load still under way stale, whereas generation() only reads the
    // lifecycle gate.
    const auto load = loads_.begin();
    const auto loader = loader_;
    std::exception_ptr failure;
    try {
        auto askingUnits = loader->loadUnits(bookId_);
        CustomWordbookUnitData units = co_await std::move(askingUnits);
        // Read again after each await, so changes published meanwhile are not overwritten by an
        // old copy. A unit switch in between starts its own load, and the load gate then drops
        // this refresh.
        auto latest = currentValue();
        if (!isActive(lifecycle_, life) || !loads_.isCurrent(load) || !latest)
            co_return;
        const UnitChoice unit = chooseUnit(units.units, latest->unitId);
        auto askingWords = loader->loadWords(bookId_, unit.unitId);
        CustomWordbookWordsData words = co_await std::move(askingWords);
        latest = currentValue();
        if (!isActive(lifecycle_, life) || !loads_.isCurrent(load) || !latest)
            co_return;
        // Nothing shown is touched before both replies are in, which is why a failure leaves the
        // list and the selection as they were.
        selection_->reset();
        if (units.bookName)
            latest->bookName = *units.bookName;
        latest->unitList = std::move(units.units);
        latest->tabCurrentIndex = unit.index;
        latest->unitId = unit.unitId;
        latest->wordList = std::move(words.words);
        latest->canLoadMore = words.hasMore;
        latest->wordsTotal = words.total.value_or(0);
        // The page load this refresh superseded returns without clearing its flag, so it is
        // cleared here.
        latest->isLoading = false;
        latest->checkedAll = false;
        latest->selectWordList.clear();
        latest->showAllcheck = false;
        publish(std::move(*latest));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A refresh that superseded a page load owns the loading flag: it must
    // not stay set, or load more and unit switches wait for ever.
    if (!isActive(lifecycle_, life) || !loads_.isCurrent(load))
        co_return;
    logFailure("refreshAll", failure);
    if (auto latest = currentValue(); latest && latest->isLoading) {
        latest->isLoading = false;
        publish(std::move(*latest));
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> CustomWordbookDetailController::loadWords(bool replace, qint64 unitId)
{
    auto self = retain();
    auto current = currentValue();
    if (!current)
        co_return;
    const auto life = lifecycle_.generation();
    const auto load = loads_.begin();
    // The server continues after this id: if the last loaded word has id 345, start is 345; a
    // replacing load or an empty list starts at 0. It must be worked out before the state is moved
    // away below.
    const qint64 start = replace || current->wordList.empty() ? 0 : idOf(current->wordList.back());
    current->isLoading = true;
    publish(std::move(*current));
    const auto loader = loader_;
    try {
        auto asking = loader->loadWords(bookId_, unitId, CustomWordbookDetailLoader::kPageSize, start);
        CustomWordbookWordsData page = co_await std::move(asking);
        auto latest = currentValue();
        // A superseded load returns with isLoading still set, since the flag now belongs to the
        // newer load.
        if (!isActive(lifecycle_, life) || !loads_.isCurrent(load) || !latest || latest->unitId != unitId)
            co_return;
        if (replace)
            latest->wordList = std::move(page.words);
        else
            std::move(page.words.begin(), page.words.end(), std::back_inserter(latest->wordList));
        latest->canLoadMore = page.hasMore;
        // A page without a total keeps the shown one, whereas build() and refreshAll() take 0.
        if (page.total)
            latest->wordsTotal = *page.total;
        latest->isLoading = false;
        // Checks are dropped on load more too, so an earlier all-check does not extend to the rows
        // just added.
        latest->checkedAll = false;
        latest->selectWordList.clear();
        publish(std::move(*latest));
    } catch (...) {
        if (!isActive(lifecycle_, life) || !loads_.isCurrent(load))
            co_return;
        auto latest = currentValue();
        if (!latest)
            co_return;
        // Not thrown on, unlike in refreshAll(). After a failed load more the list and canLoadMore
        // are unchanged, so the next call asks from the same id.
        logFailure("loadWords", std::current_exception());
        latest->isLoading = false;
        publish(std::move(*latest));
        toast(kLoadFailed);
    }
}

QCoro::Task<void> CustomWordbookDetailController::loadMore()
{
    auto self = retain();
    const auto current = currentValue();
    // The loading test stops two calls from appending the same page; an empty list has no last id
    // to continue after.
    if (!current || current->isLoading || !current->canLoadMore || current->wordList.empty())
        co_return;
    auto loading = loadWords(false, current->unitId);
    co_await std::move(loading);
}

QCoro::Task<void> CustomWordbookDetailController::tabsChange(int index)
{
    auto self = retain();
    auto current = currentValue();
    // The range is checked before the index is cast to an unsigned type, and a refused switch
    // leaves the selection alone.
    if (!current || current->isLoading || index == current->tabCurrentIndex || index < 0
        || index >= static_cast<int>(current->unitList.size()))
        co_return;
    selection_->reset();
    const qint64 unitId = current->unitList[static_cast<std::size_t>(index)].courseId.value_or(0);
    current->tabCurrentIndex = index;
    current->unitId = unitId;
    current->canLoadMore = true;
    current->checkedAll = false;
    current->selectWordList.clear();
    // The new unit id must be published before loadWords() runs, because that drops a page whose
    // unit is not the state's. It also makes deletes still under way for the old unit drop their
    // results.
    publish(std::move(*current));
    auto loading = loadWords(true, unitId);
    co_await std::move(loading);
}

QCoro::Task<void> CustomWordbookDetailController::selectThemeConfirm()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || current->selectWordList.empty())
        co_return;
    const auto life = lifecycle_.generation();
    const qint64 unitId = current->unitId;
    // Copied because the checks may change while the request runs; the words taken out afterwards
    // must be the ones sent.
    const std::vector<qint64> sent = current->selectWordList;
    const bool all = current->checkedAll;
    const auto repository = repository_;
    try {
        auto asking = repository->userSelfWordBatchDeletion(bookId_, unitId, sent, all ? 1 : 0);
        co_await std::move(asking);
    } catch (...) {
        if (isActive(lifecycle_, life)) {
            logFailure("selectThemeConfirm", std::current_exception());
            toast(kDeleteFailed);
        }
        co_return;
    }
    auto latest = currentValue();
    // The load gate is not asked: a page loaded meanwhile does not undo the delete, which is
    // applied to the newest state. After a unit switch the list and total belong to another unit.
    if (!isActive(lifecycle_, life) || !latest || latest->unitId != unitId)
        co_return;
    dropWords(*latest, latest->wordsTotal, sent, all);
    latest->checkedAll = false;
    latest->showAllcheck = false;
    latest->selectWordList.clear();
    publish(std::move(*latest));
}

QCoro::Task<void> CustomWordbookDetailController::removeSingle()
{
    auto self = retain();
    const auto current = currentValue();
    // Ids of 0 or below mean that no word is marked; a successful delete sets -1 again. A failure
    // leaves the mark in place.
    if (!current || current->removeWordId <= 0)
        co_return;
    const auto life = lifecycle_.generation();
    const qint64 unitId = current->unitId;
    const qint64 wordId = current->removeWordId;
    const auto repository = repository_;
    try {
        auto asking = repository->handleRemoveSelfBookWords(bookId_, unitId, wordId);
        co_await std::move(asking);
    } catch (...) {
        if (isActive(lifecycle_, life)) {
            logFailure("removeSingle", std::current_exception());
            toast(kDeleteFailed);
        }
        co_return;
    }
    auto latest = currentValue();
    if (!isActive(lifecycle_, life) || !latest || latest->unitId != unitId)
        co_return;
    // Passing false for the all flag drops just this word; edit mode and the checks are not reset
    // here.
    dropWords(*latest, latest->wordsTotal, {wordId}, false);
    latest->removeWordId = -1;
    publish(std::move(*latest));
}

QCoro::Task<void> CustomWordbookDetailController::renameBook(QString name)
{
    auto self = retain();
    const auto current = currentValue();
    // An empty or unchanged name sends no request.
    if (!current || name.isEmpty() || name == current->bookName)
        co_return;
    const auto life = lifecycle_.generation();
    const auto repository = repository_;
    try {
        // The name is not moved into the call because it is needed again for the state after the
        // reply.
        auto asking = repository->updateSelfBook(name, bookId_);
        co_await std::move(asking);
    } catch (...) {
        if (isActive(lifecycle_, life)) {
            logFailure("renameBook", std::current_exception());
            toast(kRenameFailed);
        }
        co_return;
    }
    auto latest = currentValue();
    // No unit test here, since the name belongs to the book and holds whichever unit is shown.
    if (!isActive(lifecycle_, life) || !latest)
        co_return;
    latest->bookName = name;
    publish(std::move(*latest));
}

} // namespace movra::features::wordbook::my_book

/*
 * Shows the words of one unit page by page and sends deletions and moves of single words to the
 * server. Loads and edits are kept in order separately: a load started by loadMore, switchUnit or
 * refreshAll takes a token from loads_ and drops its reply once isActive rejects that token, while
 * edits queue behind lastEdit_. unitId_ and unitName_ name the selected unit, which loadPage reads
 * and switchUnit changes. An edit carries its own unit and word ids, so a reply that arrives after
 * a switch leaves the other unit's list alone.
 */
#include "features/wordbook/my_book/presentation/providers/unit_word_edit_list_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"

#include <algorithm>
#include <iterator>

// The shifts keep equal field hashes from cancelling out: for two fields that both hash to 5, a
// plain XOR gives 0, while 5 ^ (5 << 1) gives 15. A field added to the comparison of these params
// may be left out here, but a field the comparison ignores must not be added.
std::size_t std::hash<movra::router::UnitWordEditListParams>::operator()(
    const movra::router::UnitWordEditListParams &params) const noexcept
{
    return qHash(params.bookId) ^ (qHash(params.unitId) << 1) ^ (qHash(params.unitName) << 2)
           ^ (qHash(params.unitType) << 3);
}

namespace movra::features::wordbook::my_book {

namespace {

using Editor = UnitWordEditListState;

// A missing id reads as 0, which deleteWord and moveWord refuse to send.
qint64 wordIdOf(const SelfWordsListBean &word) { return word.wordsBasicId.value_or(0); }

std::optional<int> indexOfWord(const Editor &state, qint64 wordId)
{
    const auto found = std::find_if(state.wordList.begin(), state.wordList.end(),
                                    [wordId](const SelfWordsListBean &word) { return wordIdOf(word) == wordId; });
    if (found == state.wordList.end())
        return std::nullopt;
    return static_cast<int>(std::distance(state.wordList.begin(), found));
}

// Everything but kMoveUp counts as down, including the 0 that marks a deletion in an Edit, so
// callers must rule deletions out first. The result can be outside the list.
int moveTargetOf(int index, int moveType)
{
    return moveType == UnitWordEditListController::kMoveUp ? index - 1 : index + 1;
}

void logEditFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("UnitWordEditListController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(failure));
}

} // namespace

// The unit fields are copied from params_ because the parameter has been moved from, which
// requires params_ to be declared before them.
UnitWordEditListController::UnitWordEditListController(router::UnitWordEditListParams params)
    : params_(std::move(params)), unitId_(params_.unitId), unitName_(params_.unitName)
{
}

UnitWordEditListController::~UnitWordEditListController() = default;

bool UnitWordEditListController::canMove(int index, int moveType, int count)
{
    const int target = moveTargetOf(index, moveType);
    return index >= 0 && index < count && target >= 0 && target < count;
}

// Hands out a copy, so changes show only after publish(). Nothing comes back once unmounted or
// while the state has an error, and every edit and load that needs a list stops there.
std::optional<Editor> UnitWordEditListController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue() || current.hasError())
        return std::nullopt;
    return current.value();
}

void UnitWordEditListController::publish(Editor next)
{
    setState(platform::AsyncValue<Editor>::data(std::move(next)));
}

QCoro::Task<Editor> UnitWordEditListController::build()
{
    // Makes the replies of loads begun before this rebuild stale, so they cannot overwrite the new
    // state.
    loads_.invalidate();
    repository_ = ref().watch(wordBookRepositoryProvider);
    loader_ = std::make_shared<CustomWordbookDetailLoader>(repository_);
    // A rebuild returns to the unit the page was opened with, even after switchUnit chose another.
    unitId_ = params_.unitId;
    unitName_ = params_.unitName;
    Editor built{.unitName = unitName_, .unitId = unitId_};
    if (!loadsWords())
        co_return built;
    auto loading = loadPage(0);
    CustomWordbookWordsData page = co_await std::move(loading);
    built.wordList = std::move(page.words);
    built.haveNextPage = page.hasMore;
    co_return built;
}

// Reads unitId_ when called, so switchUnit has to set it first. startWordsId is 0 for the first
// page and the last shown word's id for the next one. The local loader copy stays alive across the
// await if build() replaces loader_.
QCoro::Task<CustomWordbookWordsData> UnitWordEditListController::loadPage(qint64 startWordsId)
{
    const auto loader = loader_;
    auto asking = loader->loadWords(params_.bookId, unitId_, kPageSize, startWordsId);
    co_return co_await std::move(asking);
}

QCoro::Task<void> UnitWordEditListController::loadMore()
{
    auto self = retain();
    auto current = currentValue();
    if (!current || !loadsWords() || !current->haveNextPage || current->isLoadingMore)
        co_return;
    const auto load = loads_.begin();
    // Kept as the fallback for the failure path, where there may be no current value left to clear
    // the flag on.
    const Editor read = *current;
    // For shown words 11, 12, 13 the next page is asked for from 13.
    const qint64 start = read.wordList.empty() ? 0 : wordIdOf(read.wordList.back());
    current->isLoadingMore = true;
    // Published before the request goes out, so another call made while this one waits stops at
    // the isLoadingMore test and does not load the same page twice.
    publish(std::move(*current));
    try {
        auto asking = loadPage(start);
        CustomWordbookWordsData page = co_await std::move(asking);
        auto latest = currentValue();
        if (!isActive(loads_, load) || !latest)
            co_return;
        // Appended to what is shown now: an edit that landed meanwhile stays.
        std::move(page.words.begin(), page.words.end(), std::back_inserter(latest->wordList));
        latest->haveNextPage = page.hasMore;
        latest->isLoadingMore = false;
        publish(std::move(*latest));
    } catch (...) {
        if (!isActive(loads_, load))
            co_return;
        logEditFailure("loadMore", std::current_exception());
        // Starts from the newest state, so an edit that landed during the load survives the
        // failure. Clearing the flag lets the caller try again after the rethrow.
        Editor latest = currentValue().value_or(read);
        latest.isLoadingMore = false;
        publish(std::move(latest));
        throw;
    }
}

// Unlike loadMore and refreshAll, a failure here becomes the error state and is not thrown, since
// the old unit's list is already gone from view.
QCoro::Task<void> UnitWordEditListController::switchUnit(qint64 unitId, QString unitName)
{
    auto self = retain();
    if (!mounted())
        co_return;
    // Begun before the loadsWords() test, so that a switch that loads nothing also supersedes the
    // loads still running for the previous unit.
    const auto load = loads_.begin();
    unitId_ = unitId;
    unitName_ = unitName;
    Editor next{.unitName = std::move(unitName), .unitId = unitId};
    if (!loadsWords()) {
        publish(std::move(next));
        co_return;
    }
    setState(platform::AsyncValue<Editor>::loading());
    try {
        auto asking = loadPage(0);
        CustomWordbookWordsData page = co_await std::move(asking);
        if (!isActive(loads_, load))
            co_return;
        next.wordList = std::move(page.words);
        next.haveNextPage = page.hasMore;
        publish(std::move(next));
    } catch (...) {
        if (!isActive(loads_, load))
            co_return;
        logEditFailure("switchUnit", std::current_exception());
        setState(platform::AsyncValue<Editor>::error(std::current_exception()));
    }
}

// Replaces the whole list by the first page, so pages added by loadMore have to be loaded again.
// The old list stays visible meanwhile, and a failure keeps it and reaches the caller.
QCoro::Task<void> UnitWordEditListController::refreshAll()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !loadsWords())
        co_return;
    const auto load = loads_.begin();
    try {
        auto asking = loadPage(0);
        CustomWordbookWordsData page = co_await std::move(asking);
        if (!isActive(loads_, load))
            co_return;
        Editor latest = currentValue().value_or(*current);
        latest.wordList = std::move(page.words);
        latest.haveNextPage = page.hasMore;
        // Cleared here because a loadMore whose token has gone stale returns without touching its
        // flag, which would otherwise block further pages.
        latest.isLoadingMore = false;
        publish(std::move(latest));
    } catch (...) {
        if (!isActive(loads_, load))
            co_return;
        logEditFailure("refreshAll", std::current_exception());
        Editor latest = currentValue().value_or(*current);
        latest.isLoadingMore = false;
        publish(std::move(latest));
        throw;
    }
}

QCoro::Task<void> UnitWordEditListController::deleteWord(int index)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || index < 0 || index >= static_cast<int>(current->wordList.size()))
        co_return;
    const qint64 wordId = wordIdOf(current->wordList[static_cast<std::size_t>(index)]);
    // A word without an id cannot be named to the server.
    if (wordId <= 0)
        co_return;
    // The third value 0 marks a deletion. The unit id comes from the shown state, so the request
    // still names the right unit if the user switches while it is queued.
    auto editing = enqueue({current->unitId, wordId, 0});
    co_await std::move(editing);
}

QCoro::Task<void> UnitWordEditListController::moveWord(int index, int moveType)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !canMove(index, moveType, static_cast<int>(current->wordList.size())))
        co_return;
    const qint64 wordId = wordIdOf(current->wordList[static_cast<std::size_t>(index)]);
    if (wordId <= 0)
        co_return;
    auto editing = enqueue({current->unitId, wordId, moveType == kMoveUp ? kMoveUp : kMoveDown});
    co_await std::move(editing);
}

// Leaves the state and the load tokens alone, so it can run beside any load or edit.
QCoro::Task<std::vector<SelfBookUnitDataBean>> UnitWordEditListController::loadUnits()
{
    auto self = retain();
    const auto loader = loader_;
    auto asking = loader->loadUnits(params_.bookId);
    CustomWordbookUnitData units = co_await std::move(asking);
    co_return std::move(units.units);
}

QCoro::Task<void> UnitWordEditListController::enqueue(Edit edit)
{
    auto self = retain();
    platform::SharedFuture<void> mine(send(lastEdit_, edit));
    lastEdit_ = mine;
    auto waiting = mine.get();
    co_await std::move(waiting);
}

// Gives none when another unit is shown, the word is gone or it stands at the edge. That does not
// stop the request, as the edit may belong to a unit no longer on screen; it only keeps patch()
// from swapping.
std::optional<qint64> UnitWordEditListController::neighbourOf(const Edit &edit) const
{
    const auto current = currentValue();
    if (!current || current->unitId != edit.unitId)
        return std::nullopt;
    const auto index = indexOfWord(*current, edit.wordId);
    if (!index || !canMove(*index, edit.moveType, static_cast<int>(current->wordList.size())))
        return std::nullopt;
    return wordIdOf(current->wordList[static_cast<std::size_t>(moveTargetOf(*index, edit.moveType))]);
}

QCoro::Task<void> UnitWordEditListController::send(platform::SharedFuture<void> before, Edit edit)
{
    auto self = retain();
    // An earlier edit's failed request is caught inside its own send(), so it neither reaches this
    // await nor holds up this edit.
    if (before.isValid()) {
        auto waiting = before.get();
        co_await std::move(waiting);
        // Ended: not kept along a chain of every edit since.
        before = platform::SharedFuture<void>();
    }
    // The word it changes places with, as shown when the edit goes out: the
    // reply swaps them only while they are still side by side that way.
    const std::optional<qint64> neighbour = edit.moveType == 0 ? std::nullopt : neighbourOf(edit);
    const auto repository = repository_;
    try {
        if (edit.moveType == 0) {
            auto asking = repository->handleRemoveSelfBookWords(params_.bookId, edit.unitId, edit.wordId);
            co_await std::move(asking);
        } else {
            auto asking = repository->userSelfBookUnitWordsMove(params_.bookId, edit.unitId, edit.wordId, edit.moveType);
            co_await std::move(asking);
        }
    } catch (...) {
        logEditFailure(edit.moveType == 0 ? "deleteWord" : "moveWord", std::current_exception());
        if (mounted())
            core::toastUnlessNotified(std::current_exception());
        // The list was not touched before the reply, so a failed edit needs nothing rolled back.
        co_return;
    }
    if (!mounted())
        co_return;
    if (edit.moveType == 0)
        core::AppToast::show(QString::fromUtf8(kDeleted));
    patch(edit, neighbour);
}

// For words 7, 8, 9 with 9 moved up, the neighbour is 8 and the swap gives 7, 9, 8. If a refresh
// has already brought 7, 9, 8, then 9 stands at 1 with 7 above it, the neighbour does not match,
// and the list stays as it is.
void UnitWordEditListController::patch(const Edit &edit, std::optional<qint64> neighbour)
{
    auto latest = currentValue();
    if (!latest || latest->unitId != edit.unitId)
        return;
    const auto index = indexOfWord(*latest, edit.wordId);
    if (!index)
        return;
    auto &words = latest->wordList;
    if (edit.moveType == 0) {
        words.erase(words.begin() + *index);
        publish(std::move(*latest));
        return;
    }
    const int target = moveTargetOf(*index, edit.moveType);
    // The range is tested before the id because the id test indexes the list with target.
    if (!neighbour || target < 0 || target >= static_cast<int>(words.size())
        || wordIdOf(words[static_cast<std::size_t>(target)]) != *neighbour)
        return;
    std::swap(words[static_cast<std::size_t>(*index)], words[static_cast<std::size_t>(target)]);
    publish(std::move(*latest));
}

} // namespace movra::features::wordbook::my_book

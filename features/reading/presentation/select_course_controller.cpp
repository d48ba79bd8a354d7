/*
 * Loads the reading catalogue and the bookshelf and keeps the selection made in them. The first
 * build and later tab loads share loadCatalogue and fetchShelf; a loaded catalogue goes through
 * selectCourseLevel, the same function that serves the user's selections, so the derived lists are
 * worked out in one place. Changes are made on a copy of the held state, which publish then sets.
 * generation_ links the loads with the deletion: whoever moves it makes tab loads and shelf
 * refreshes begun earlier drop their replies.
 */
#include "features/reading/presentation/select_course_controller.h"

#include "features/reading/data/repositories/reading_repository.h"

#include "core/logger/app_log.h"

#include <algorithm>

namespace movra::features::reading {

namespace {

// Selections at levels 2 and 3 are stored unchecked, so lookups test the index here. The sign is
// tested before the cast, which would turn -1 into a huge unsigned number.
template<typename T>
bool inside(const std::vector<T> &list, int index)
{
    return index >= 0 && std::size_t(index) < list.size();
}

// The second-level entries of the selected first-level entry.
std::vector<BookStageResultBean> secondLevel(const SelectCourseState &state)
{
    // A bad index and an entry without stages both give an empty list, so callers need only test
    // their own index.
    if (!inside(state.originAllDataList, state.selectTopIndex))
        return {};
    return state.originAllDataList[std::size_t(state.selectTopIndex)].bookStageResults.value_or(
        std::vector<BookStageResultBean>{});
}

// The chips: the selected second-level entry's book types when it shows them.
void applyThirdLevel(SelectCourseState &state)
{
    const auto stages = secondLevel(state);
    // Cleared first, so that a stage with showStatus other than 1, or an index out of range,
    // leaves no chips instead of those of the stage selected before.
    state.contentNavList.clear();
    if (inside(stages, state.leftNavIndex)) {
        const BookStageResultBean &stage = stages[std::size_t(state.leftNavIndex)];
        if (stage.showStatus.value_or(0) == 1)
            state.contentNavList = stage.bookTypeList.value_or(std::vector<BookTypeResultBean>{});
    }
}

// The books of the selected book type, whatever the chips show.
void applyContent(SelectCourseState &state)
{
    const auto stages = secondLevel(state);
    state.contentList.clear();
    if (!inside(stages, state.leftNavIndex))
        return;
    // Taken from the stage and not from contentNavList, which is empty when the chips are hidden.
    // Such a stage still shows the books of its first type, since contentNavIndex goes back to 0
    // when the stage is selected.
    const auto types = stages[std::size_t(state.leftNavIndex)].bookTypeList.value_or(std::vector<BookTypeResultBean>{});
    if (inside(types, state.contentNavIndex))
        state.contentList = types[std::size_t(state.contentNavIndex)].bookList.value_or(std::vector<TextbookEnglishBean>{});
}

} // namespace

bool SelectCourseState::isEmpty() const
{
    if (courseOrShelf == 1)
        return originAllDataList.empty() && contentList.empty() && !loadingData;
    return shelfList.empty() && !shelfDataLoading;
}

SelectCourseState selectCourseLevel(SelectCourseState state, int level, int index)
{
    if (state.originAllDataList.empty())
        return state;
    switch (level) {
    case 1: {
        // Level 1 is refused before anything changes. Levels 2 and 3 store the index as given, and
        // one out of range ends in empty lists.
        if (!inside(state.originAllDataList, index))
            return state;
        const ReadBookStageResultBean &entry = state.originAllDataList[std::size_t(index)];
        state.stageType = entry.stageType.value_or(-1);
        state.leftNavList = entry.bookStageResults.value_or(std::vector<BookStageResultBean>{});
        state.showStatus = entry.showStatus.value_or(1);
        // The three indexes are set before the lists are derived, because applyThirdLevel and
        // applyContent read them from the state. The lower two start at 0, as an old position
        // means nothing under another entry.
        state.selectTopIndex = index;
        state.leftNavIndex = 0;
        state.contentNavIndex = 0;
        applyThirdLevel(state);
        break;
    }
    case 2:
        state.leftNavIndex = index;
        state.contentNavIndex = 0;
        applyThirdLevel(state);
        break;
    case 3:
        // The chips don't depend on the third index, so only the books are worked out again below.
        state.contentNavIndex = index;
        break;
    default:
        break;
    }
    // Comes last because it reads the indexes set above. Level 2 with index 1, for example, sets
    // leftNavIndex to 1 and contentNavIndex to 0, takes the chips from the second stage and the
    // books from that stage's first type.
    applyContent(state);
    return state;
}

SelectCourseController::SelectCourseController(SelectCourseKey key) : key_(key) {}

const SelectCourseState *SelectCourseController::held() const
{
    // Null while there is no data. The pointer aims into the controller's state, so callers copy
    // what they need before publishing or awaiting and ask again afterwards.
    return state().valueOrNull();
}

void SelectCourseController::publish(SelectCourseState state)
{
    if (mounted())
        setState(State::data(std::move(state)));
}

QCoro::Task<SelectCourseState> SelectCourseController::build()
{
    // Makes a tab load or shelf refresh begun before a rebuild drop its reply.
    ++generation_;
    SelectCourseState first;
    first.courseOrShelf = key_.courseOrShelf;
    first.paramsKindId = key_.kindId;
    first.loadingData = key_.courseOrShelf == 1;
    first.shelfDataLoading = key_.courseOrShelf == 2;
    // A key other than 1 takes the shelf path; a key of 5 sets neither loading flag but still
    // fetches the shelf. Failures aren't caught here and leave through the returned task.
    if (key_.courseOrShelf == 1) {
        auto loading = loadCatalogue(std::move(first));
        co_return co_await std::move(loading);
    }
    auto fetching = fetchShelf();
    first.shelfList = co_await std::move(fetching);
    first.shelfDataLoading = false;
    co_return first;
}

QCoro::Task<SelectCourseState> SelectCourseController::loadCatalogue(SelectCourseState state)
{
    auto self = retain();
    auto fetching = ref().read(readingRepositoryProvider)->getReadBookStageAll();
    auto reply = co_await std::move(fetching);
    state.originAllDataList = reply.data.readBookStageResult.value_or(std::vector<ReadBookStageResultBean>{});
    // -1 stands for no match and becomes 0 below. With entry ids 5, 7 and 9, a paramsKindId of 7
    // selects index 1, while 8, or 0 for no wish, selects index 0.
    int top = -1;
    if (state.paramsKindId != 0) {
        const auto found = std::ranges::find_if(state.originAllDataList, [&](const ReadBookStageResultBean &entry) {
            return entry.id.value_or(0) == state.paramsKindId;
        });
        if (found != state.originAllDataList.end())
            top = int(found - state.originAllDataList.begin());
    }
    state.selectTopIndex = std::max(top, 0);
    state.loadingData = false;
    // Selecting at level 1 also fills the side list, the chips and the books, so the state
    // returned is complete.
    if (!state.originAllDataList.empty())
        state = selectCourseLevel(std::move(state), 1, state.selectTopIndex);
    co_return state;
}

QCoro::Task<std::vector<TextbookEnglishBean>> SelectCourseController::fetchShelf()
{
    auto self = retain();
    auto fetching = ref().read(readingRepositoryProvider)->loadUserReadingList();
    auto reply = co_await std::move(fetching);
    co_return std::move(reply.data);
}

void SelectCourseController::clickClass(int level, int index)
{
    if (const SelectCourseState *current = held())
        publish(selectCourseLevel(*current, level, index));
}

QCoro::Task<void> SelectCourseController::changeCourseOrShelf(qint64 courseOrShelf)
{
    const SelectCourseState *current = held();
    if (!current || current->courseOrShelf == courseOrShelf)
        co_return;
    // Copied now, because loadTab publishes and so replaces the state that current points into.
    SelectCourseState next = *current;
    next.courseOrShelf = courseOrShelf;
    co_await loadTab(std::move(next));
}

QCoro::Task<void> SelectCourseController::reload()
{
    // On tab 1 a catalogue already held is only published again; a request goes out only when it
    // is empty.
    if (const SelectCourseState *current = held())
        co_await loadTab(*current);
}

QCoro::Task<void> SelectCourseController::loadTab(SelectCourseState state)
{
    auto self = retain();
    // Moved before the early returns as well, so that going back to a held catalogue also drops
    // the reply of a shelf load still under way.
    const qint64 generation = ++generation_;
    const qint64 tab = state.courseOrShelf;
    const bool catalogue = tab == 1;
    if (catalogue && !state.originAllDataList.empty()) {
        publish(std::move(state));
        co_return;
    }
    if (tab != 1 && tab != 2) {
        publish(std::move(state));
        co_return;
    }
    (catalogue ? state.loadingData : state.shelfDataLoading) = true;
    state.errorMessage.reset();
    // Publishes a copy; state itself is still needed as the base of the load and as the fallback
    // when no data is held afterwards.
    publish(state);
    try {
        if (catalogue) {
            auto loading = loadCatalogue(state);
            SelectCourseState loaded = co_await std::move(loading);
            // A load that has been overtaken changes nothing, not even its loading flag, which may
            // by now belong to the newer load.
            if (!mounted() || generation != generation_)
                co_return;
            // The shelf and its mark stay as they are now (selections need
            // the catalogue, so none were made since).
            if (const SelectCourseState *now = held()) {
                loaded.shelfList = now->shelfList;
                loaded.deleteShelfIndex = now->deleteShelfIndex;
            }
            publish(std::move(loaded));
        } else {
            auto fetching = fetchShelf();
            std::vector<TextbookEnglishBean> shelf = co_await std::move(fetching);
            if (!mounted() || generation != generation_)
                co_return;
            // Built on the state held now and not on the one from before the wait, so selections
            // made during the fetch are kept.
            SelectCourseState next = held() ? *held() : state;
            next.shelfList = std::move(shelf);
            next.shelfDataLoading = false;
            publish(std::move(next));
        }
    } catch (...) {
        core::AppLog::operationFailed("SelectCourseController", "_loadTab", std::current_exception());
        if (!mounted() || generation != generation_)
            co_return;
        // Only the flag and the message change, so lists loaded earlier stay in place after a
        // failure.
        SelectCourseState next = held() ? *held() : state;
        (catalogue ? next.loadingData : next.shelfDataLoading) = false;
        next.errorMessage = kTabLoadFailed;
        publish(std::move(next));
    }
}

QCoro::Task<void> SelectCourseController::refreshShelf()
{
    auto self = retain();
    co_await refreshing_.run([this] { return fetchShelfForRefresh(); });
}

QCoro::Task<void> SelectCourseController::fetchShelfForRefresh()
{
    auto self = retain();
    // Noted but not moved: a refresh gives way to tab loads and deletions and never cancels them.
    const qint64 generation = generation_;
    auto fetching = fetchShelf();
    std::vector<TextbookEnglishBean> shelf = co_await std::move(fetching);
    const SelectCourseState *current = held();
    if (!mounted() || generation != generation_ || !current)
        co_return;
    SelectCourseState next = *current;
    next.shelfList = std::move(shelf);
    publish(std::move(next));
}

void SelectCourseController::deleteShelfItem(int index)
{
    if (const SelectCourseState *current = held()) {
        SelectCourseState next = *current;
        // Stored unchecked, with -1 for no mark; confirmDeleteShelfItem tests the range before it
        // uses the mark.
        next.deleteShelfIndex = index;
        publish(std::move(next));
    }
}

void SelectCourseController::quitPopupClose()
{
    deleteShelfItem(-1);
}

QCoro::Task<void> SelectCourseController::confirmDeleteShelfItem()
{
    auto self = retain();
    // A shelf reply requested before the deletion may still contain the entry. Moving the number
    // before the request keeps such a reply from bringing it back.
    ++generation_;
    const SelectCourseState *current = held();
    if (!current)
        co_return;
    if (!inside(current->shelfList, current->deleteShelfIndex)) {
        quitPopupClose();
        co_return;
    }
    // Copied because the mark is only a position, and the shelf may be replaced while the server
    // works.
    const TextbookEnglishBean entry = current->shelfList[std::size_t(current->deleteShelfIndex)];
    try {
        auto deleting =
            ref().read(readingRepositoryProvider)->deleteUserBookshelf(entry.readKindType, entry.autoId);
        co_await std::move(deleting);
    } catch (...) {
        core::AppLog::operationFailed("SelectCourseController", "confirmDeleteShelfItem", std::current_exception());
        quitPopupClose();
        co_return;
    }
    // Asked for again after the wait, as the earlier pointer may aim at a state that has since
    // been replaced.
    const SelectCourseState *now = held();
    if (!mounted() || !now)
        co_return;
    SelectCourseState next = *now;
    // The entry by its book and kind, wherever it stands now.
    const auto found = std::ranges::find_if(next.shelfList, [&](const TextbookEnglishBean &book) {
        // Both fields are optional, and two missing values compare equal.
        return book.autoId == entry.autoId && book.readKindType == entry.readKindType;
    });
    // A shelf loaded in the meantime may already lack the entry; then only the mark is cleared.
    if (found != next.shelfList.end())
        next.shelfList.erase(found);
    next.deleteShelfIndex = -1;
    publish(std::move(next));
}

} // namespace movra::features::reading

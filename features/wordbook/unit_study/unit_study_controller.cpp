/*
 * Keeps one book's unit list as a single async state and changes it by editing a copy of the shown
 * data and setting that back. build fills it from the book's init request; unit and filter changes
 * go through switchList and further words through loadMore, with fetchPage getting the words for
 * both. Two gates decide whether a late answer still counts: switchGate_ moves on with each new
 * switch, listGate_ with each replacement of the whole list. The toggles change a mark first, send
 * it afterwards and undo it on failure.
 */
#include "features/wordbook/unit_study/unit_study_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/shared/unlisted_words.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/json/json.h"

#include <cmath>
#include <stdexcept>

namespace movra::features::wordbook::unit_study {

const platform::AsyncNotifierProviderFamily<UnitStudyController, qint64> unitStudyControllerProvider{
    {.autoDispose = true, .name = "unitStudyControllerProvider"}};

// The factory ignores the key, so each bookId simply gets its own fresh selection, shared by the
// controller and the page.
const platform::ProviderFamily<std::shared_ptr<WordCardSelectionController>, qint64> unitStudyCardsProvider{
    [](platform::Ref &, const qint64 &) { return std::make_shared<WordCardSelectionController>(); },
    {.autoDispose = true, .name = "unitStudyCardsProvider"}};

namespace {

using State = platform::AsyncValue<UnitStudyState>;

// Callers run this inside their try block, so a unit without an id takes the same path as a failed
// request: an error state in switchList, a cleared flag in loadMore.
qint64 requiredCourseId(const std::optional<BookCourseBean> &course)
{
    if (!course || !course->courseId)
        throw std::runtime_error("当前单元缺少课程编号");
    return *course->courseId;
}

// With 20 words listed of 45 there are more; with 45 of 45, or a total of 0, there are none.
bool hasMoreWords(const std::vector<BookCourseWordsListBean> &words, qint64 total)
{
    return static_cast<qint64>(words.size()) < total;
}

// The listed entry of the tapped word changed by `change`: every word with
// its autoId, or without one the word at its index when that is still it.
void changeEntry(std::vector<BookCourseWordsListBean> &words, const BookCourseWordsListBean &tapped, int index,
                 const std::function<void(BookCourseWordsListBean &)> &change)
{
    // The index is ignored here, so the word is still found after the list was replaced while the
    // mark was being sent.
    if (tapped.autoId) {
        for (BookCourseWordsListBean &word : words) {
            if (word.autoId == tapped.autoId)
                change(word);
        }
        return;
    }
    // The list may have become shorter since the tap, so the index is checked against its present
    // size.
    if (index < 0 || index >= static_cast<int>(words.size()))
        return;
    BookCourseWordsListBean &atIndex = words[static_cast<std::size_t>(index)];
    // Both words must lack an autoId and share the wordsBasicId; otherwise a different word has
    // moved to this index and would get the mark.
    if (!atIndex.autoId && atIndex.wordsBasicId == tapped.wordsBasicId)
        change(atIndex);
}

} // namespace

UnitStudyController::UnitStudyController(qint64 bookId) : bookId_(bookId) {}

std::optional<qint64> UnitStudyController::restoredCourseId(qint64 bookId)
{
    // The stored unit carries no book id, so it is used only while this book is the current one.
    const std::optional<TextbookEnglishBean> current = CurrentBookStore::read();
    if (!current || current->autoId != bookId)
        return std::nullopt;
    const std::optional<QString> stored = WordbookStorage::studyUnitList();
    if (!stored || stored->isEmpty())
        return std::nullopt;
    // Parsing runs with exceptions off: broken text yields a discarded value, which the next check
    // turns into none.
    const platform::Json json = platform::Json::parse(stored->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    const auto found = json.find("selectCourseId");
    if (found == json.end())
        return std::nullopt;
    // The id is accepted as an integer, a float or a numeric string: 12, 12.7 and "12" all give
    // 12.
    std::optional<qint64> courseId;
    if (found->is_number_integer()) {
        courseId = found->get<qint64>();
    } else if (found->is_number_float()) {
        const double value = found->get<double>();
        // Casting a double outside the qint64 range is undefined, so the value must be finite and
        // stay below 9.0e18, just under the largest qint64.
        if (std::isfinite(value) && std::abs(value) < 9.0e18)
            courseId = static_cast<qint64>(std::trunc(value));
    } else if (found->is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(found->get<std::string>()).toLongLong(&ok);
        if (ok)
            courseId = parsed;
    }
    // This also refuses fractions below 1: 0.5 was truncated to 0 above.
    if (!courseId || *courseId < 1)
        return std::nullopt;
    return courseId;
}

QCoro::Task<UnitStudyState> UnitStudyController::build()
{
    // Held until the coroutine ends, so the controller outlives its waits even when the last
    // watcher leaves meanwhile.
    auto self = retain();
    // Switches and page loads begun before a rebuild become stale here; otherwise their answers
    // could overwrite the list that this build returns.
    switchGate_.invalidate();
    listGate_.invalidate();
    collecting_ = false;
    mastering_ = false;
    cards_ = ref().watch(unitStudyCardsProvider(bookId_));
    auto repository = ref().watch(wordBookRepositoryProvider);
    const std::optional<qint64> remembered = restoredCourseId(bookId_);
    auto initialising = repository->getBookCourseIndexInitData(bookId_, remembered);
    const BookCourseIndexInitBean init = (co_await std::move(initialising)).data;
    UnitStudyState state;
    state.courses = init.bookCourseDtoList.value_or(std::vector<BookCourseBean>{});
    if (state.courses.empty())
        co_return UnitStudyState{};
    // The first unit with the remembered id wins. A unit without an id cannot match, because an
    // empty optional never equals a set one.
    bool matched = false;
    if (remembered) {
        for (std::size_t i = 0; i < state.courses.size() && !matched; ++i) {
            if (state.courses[i].courseId == remembered) {
                state.currentCourseIndex = static_cast<int>(i);
                matched = true;
            }
        }
    }
    const BookCourseWordsListPageBean first = init.bookCourseWordsListPageDto.value_or(BookCourseWordsListPageBean{});
    state.words = first.bookCourseWordsListDtoList.value_or(std::vector<BookCourseWordsListBean>{});
    // Without a total the words received count as the whole list, so 20 words give 20 < 20 and
    // hasMore is false.
    state.wordsTotal = first.wordsTotal.value_or(static_cast<qint64>(state.words.size()));
    const qint64 firstCourseId = state.courses.front().courseId.value_or(0);
    // The init request named the remembered unit, so when that unit is not listed its words may
    // not belong to the first unit and are fetched anew. A first unit without a usable id keeps
    // the words of the init answer.
    if (remembered && !matched && firstCourseId >= 1) {
        // The remembered unit is gone: the first unit from its start.
        auto fetching = fetchPage(firstCourseId, 0, 0);
        Page page = co_await std::move(fetching);
        state.words = std::move(page.words);
        state.wordsTotal = page.total.value_or(0);
    }
    state.hasMore = hasMoreWords(state.words, state.wordsTotal);
    co_return state;
}

QCoro::Task<void> UnitStudyController::retry()
{
    auto self = retain();
    // Set before the rebuild, so the old list is gone at once and switches, loads and toggles
    // return early until build has finished.
    setState(State::loading());
    try {
        co_await rebuildSelfAndWait();
    } catch (...) {
        // The state carries the failure.
    }
}

// startWordsId is the autoId of the last word already listed, or 0 for the start of the unit. The
// total stays optional so that each caller picks its own fallback: 0 for a new list, the previous
// total for an appended page.
QCoro::Task<UnitStudyController::Page> UnitStudyController::fetchPage(qint64 courseId, qint64 startWordsId,
                                                                       qint64 wordsType)
{
    auto self = retain();
    auto repository = ref().read(wordBookRepositoryProvider);
    auto fetching = repository->getBookCourseWordsListByPage(bookId_, courseId, kPageSize, startWordsId, wordsType);
    const BookCourseWordsListPageBean page = (co_await std::move(fetching)).data;
    co_return Page{page.bookCourseWordsListDtoList.value_or(std::vector<BookCourseWordsListBean>{}), page.wordsTotal};
}

// update runs before patch returns, so the lambdas passed in may capture locals by reference.
// Setting the state replaces the old data, so pointers taken from state() earlier must not be used
// afterwards.
void UnitStudyController::patch(const std::function<void(UnitStudyState &)> &update)
{
    if (!mounted())
        return;
    const UnitStudyState *current = state().valueOrNull();
    if (!current || state().isLoading() || state().hasError())
        return;
    UnitStudyState next = *current;
    update(next);
    setState(State::data(std::move(next)));
}

void UnitStudyController::replaceList(State next)
{
    // The gate moves before the state is set, so a page still being fetched for the old list is
    // already stale when listeners hear of the new one.
    listGate_.invalidate();
    setState(std::move(next));
}

QCoro::Task<void> UnitStudyController::selectCourse(int position)
{
    auto self = retain();
    const UnitStudyState *shown = state().valueOrNull();
    if (!shown || state().isLoading() || state().hasError() || position < 0 ||
        position >= static_cast<int>(shown->courses.size()))
        co_return;
    // The shown filter is kept. Choosing the unit already shown fetches it again.
    auto switching = switchList(position, shown->filter, true);
    co_await std::move(switching);
}

QCoro::Task<void> UnitStudyController::changeFilter(BookCourseWordType type)
{
    auto self = retain();
    const UnitStudyState *shown = state().valueOrNull();
    if (!shown || state().isLoading() || state().hasError())
        co_return;
    // The unit stays the same, so there is nothing new to remember.
    auto switching = switchList(shown->currentCourseIndex, type, false);
    co_await std::move(switching);
}

QCoro::Task<void> UnitStudyController::switchList(int position, BookCourseWordType type, bool remember)
{
    auto self = retain();
    const UnitStudyState shown = state().value();
    // Reset before the request, so the selection is cleared even when the fetch fails or a later
    // switch overtakes it.
    cards_->reset();
    // begin() hands out a new token and thereby makes the token of any switch still waiting stale.
    const auto token = switchGate_.begin();
    Page page;
    qint64 courseId = 0;
    try {
        const auto at = static_cast<std::size_t>(position);
        courseId = requiredCourseId(at < shown.courses.size() ? std::optional(shown.courses[at]) : std::nullopt);
        auto fetching = fetchPage(courseId, 0, wireValueOf(type));
        page = co_await std::move(fetching);
    } catch (...) {
        // Only the latest switch may show its error; a failure that was overtaken is dropped
        // silently.
        if (isActive(switchGate_, token))
            replaceList(State::error(std::current_exception()));
        co_return;
    }
    if (!isActive(switchGate_, token))
        co_return;
    const UnitStudyState *current = state().valueOrNull();
    if (!current || state().hasError())
        co_return;
    // Starts from the state as it is now, not from the copy taken before the wait, so a cover mode
    // chosen meanwhile is kept.
    UnitStudyState next = *current;
    next.currentCourseIndex = position;
    next.filter = type;
    next.wordsTotal = page.total.value_or(0);
    next.words = std::move(page.words);
    next.hasMore = hasMoreWords(next.words, next.wordsTotal);
    // A page load for the old list goes stale in replaceList and will no longer clear this flag.
    // Left set, it would make loadMore return early from then on.
    next.isLoadingMore = false;
    // Worked out before next is moved away.
    const bool stillListed = position < static_cast<int>(next.courses.size());
    replaceList(State::data(std::move(next)));
    if (remember && stillListed) {
        // Not awaited; a failed write is ignored.
        platform::Json remembered{{"selectUnitIndex", position}, {"selectCourseId", courseId}};
        static_cast<void>(WordbookStorage::setStudyUnitList(QString::fromStdString(remembered.dump())));
    }
}

QCoro::Task<void> UnitStudyController::loadMore()
{
    auto self = retain();
    const UnitStudyState *shown = state().valueOrNull();
    if (!shown || state().isLoading() || state().hasError() || shown->isLoadingMore || !shown->hasMore ||
        shown->words.empty())
        co_return;
    // generation() only reads the gate and does not advance it: a page load supersedes nothing, it
    // just has to notice that the list was replaced.
    const auto token = listGate_.generation();
    // Course, cursor and filter are copied out first, because the patch below replaces the data
    // that shown points into.
    const std::optional<BookCourseBean> course = shown->currentCourse();
    const qint64 cursor = shown->words.back().autoId.value_or(0);
    const qint64 wordsType = shown->wordsType();
    patch([](UnitStudyState &next) { next.isLoadingMore = true; });
    const auto stillListed = [&] { return isActive(listGate_, token); };
    Page page;
    try {
        auto fetching = fetchPage(requiredCourseId(course), cursor, wordsType);
        page = co_await std::move(fetching);
    } catch (...) {
        // A stale load leaves the flag alone, since by then it belongs to the new list.
        if (stillListed())
            patch([](UnitStudyState &next) { next.isLoadingMore = false; });
        co_return;
    }
    if (!stillListed())
        co_return;
    patch([&](UnitStudyState &next) {
        // With 40 words listed, a total of 60 and a page of 20 that repeats 5, 15 are added and 55
        // < 60 keeps hasMore true.
        const std::size_t added = appendUnlistedWords(next.words, std::move(page.words));
        // A page of repeats only would be asked again and again.
        next.hasMore = added > 0 && hasMoreWords(next.words, page.total.value_or(next.wordsTotal));
        next.isLoadingMore = false;
    });
}

void UnitStudyController::changeCoverMode(CoverMode mode)
{
    const UnitStudyState *shown = state().valueOrNull();
    if (!shown || state().isLoading() || state().hasError())
        return;
    cards_->reset();
    patch([mode](UnitStudyState &next) { next.coverMode = mode; });
}

void UnitStudyController::selectWord(const BookCourseWordsListBean &word)
{
    const UnitStudyState *shown = state().valueOrNull();
    // The cards are keyed by autoId, so a word without one cannot be selected.
    if (!word.autoId || !shown || state().isLoading() || state().hasError())
        return;
    cards_->select(*word.autoId, {.expand = true, .reveal = shown->coverMode != CoverMode::none});
}

QCoro::Task<void> UnitStudyController::toggleCollect(BookCourseWordsListBean word, int index)
{
    return toggle(std::move(word), index, true);
}

QCoro::Task<void> UnitStudyController::toggleMaster(BookCourseWordsListBean word, int index)
{
    return toggle(std::move(word), index, false);
}

QCoro::Task<void> UnitStudyController::toggle(BookCourseWordsListBean word, int index, bool collect)
{
    auto self = retain();
    // Collect and master have separate flags, so both can run side by side, while a second collect
    // is dropped until the first is answered, even for another word.
    bool &busy = collect ? collecting_ : mastering_;
    const UnitStudyState *shown = state().valueOrNull();
    if (busy || !word.wordsBasicId || !shown || state().isLoading() || state().hasError())
        co_return;
    const auto field = collect ? &BookCourseWordsListBean::collectStatus : &BookCourseWordsListBean::masterStatus;
    // The tapped copy decides the direction, and a missing status counts as unmarked: empty or 0
    // becomes 1, and 1 becomes 0.
    const bool marked = word.*field == 1;
    patch([&](UnitStudyState &next) {
        changeEntry(next.words, word, index, [&](BookCourseWordsListBean &listed) { listed.*field = marked ? 0 : 1; });
    });
    busy = true;
    std::exception_ptr failure;
    try {
        auto repository = ref().read(wordBookRepositoryProvider);
        const qint64 id = *word.wordsBasicId;
        auto sending = sendWordMark(*repository, collect ? WordMark::collect : WordMark::master, !marked, id);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before any return, so success, failure and disposal all free the toggle again.
    busy = false;
    if (!failure || !mounted())
        co_return;
    // Puts back the exact old value, so a status that was missing becomes missing again rather
    // than 0. The word is looked up anew, because the list may have changed during the request.
    patch([&](UnitStudyState &next) {
        changeEntry(next.words, word, index, [&](BookCourseWordsListBean &listed) { listed.*field = word.*field; });
    });
    // When the network layer has already told the user, a second toast is left out.
    if (!core::wasNetworkErrorNotified(failure)) {
        const char *text = collect ? (marked ? "取消收藏异常" : "添加收藏异常")
                                   : (marked ? "取消掌握异常" : "添加掌握异常");
        core::AppToast::show(QString::fromUtf8(text));
    }
}

} // namespace movra::features::wordbook::unit_study

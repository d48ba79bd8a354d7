/*
 * Holds the state of one learning record and publishes changes as whole values. A method copies
 * the state with currentValue, edits the copy and hands it to assign; after a wait it takes a new
 * copy, because other calls may have changed the state meanwhile. build must run first, since it
 * creates the repository and the loader that the other loads use. Refreshes and further pages both
 * pass through loadInto, where the request gate decides whether a reply may still publish. Toggles
 * stay outside the gate and change one word's mark in the list as it stands.
 */
#include "features/wordbook/learn_record/learn_record_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/word_learning/data/book_course_words_prefill.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <algorithm>
#include <utility>

// Hashes the route location built from the record, so records with the same location get the same
// hash. A provider family keyed by these params needs equal records to hash alike.
std::size_t std::hash<movra::router::LearnRecordParams>::operator()(
    const movra::router::LearnRecordParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::LearnRecordParams::path()));
}

namespace movra::features::wordbook::learn_record {

namespace {

using Words = std::vector<BookCourseWordsListBean>;

void logFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("LearnRecordController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(failure) + u'\n' + core::errorTypeName(failure));
}

// A reply without a tab list counts as one with no tabs.
std::vector<TabBean1Bean> tabsOf(const BookTopTabBean &reply)
{
    return reply.tabList.value_or(std::vector<TabBean1Bean>{});
}

} // namespace

LearnRecordController::LearnRecordController(router::LearnRecordParams params) : params_(std::move(params)) {}

// Changes every word with this id, not just the first, and keeps order and length. A word without
// an id compares as 0, so an id of 0 would match all such words; toggle turns away ids of 0 or
// less before it gets here.
Words LearnRecordController::patchWords(Words words, qint64 wordId, const Patch &change)
{
    for (auto &word : words) {
        if (word.wordsBasicId.value_or(0) == wordId)
            word = change(word);
    }
    return words;
}

// Gives a copy, so edits stay private until assign. It is empty after disposal and while the state
// has no value, which callers take as the sign to stop or to start the initial load.
std::optional<LearnRecordState> LearnRecordController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

void LearnRecordController::assign(LearnRecordState next)
{
    setState(platform::AsyncValue<LearnRecordState>::data(std::move(next)));
}

QCoro::Task<LearnRecordState> LearnRecordController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    const auto repository = repository_;
    // The loader captures its own share of the repository instead of this controller, so it does
    // not depend on the controller's lifetime.
    loader_ = std::make_shared<LearnRecordLoader>([repository] { return repository; });
    // Page loads begun before a rebuild lose their turn here, so their late replies cannot
    // overwrite the new state.
    wordsGate_.invalidate();
    auto asking = repository->getTopTabList(params_.bookId);
    const auto tabs = tabsOf((co_await std::move(asking)).data);

    LearnRecordState start;
    start.bookId = params_.bookId;
    start.bookName = params_.title;
    start.tabIndex = params_.tabIndex;
    start.tabsList = tabs;
    // A tab index outside the list falls back to the first tab: with 3 tabs, 2 stays 2, while 3
    // and -1 become 0. The requested index is still kept unchanged in tabIndex.
    start.tabCurrentIndex =
        params_.tabIndex >= 0 && params_.tabIndex < static_cast<qint64>(tabs.size()) ? int(params_.tabIndex) : 0;
    // The local share keeps the loader alive during the wait, even if another build replaces
    // loader_.
    const auto loader = loader_;
    auto loading = loader->loadWords(std::move(start), true);
    co_return co_await std::move(loading);
}

// Runs build by hand and publishes its outcome. A failure ends as the error state and is not
// thrown, so callers that wait for this need no handler of their own.
QCoro::Task<void> LearnRecordController::retryInitialLoad()
{
    auto self = retain();
    if (!mounted())
        co_return;
    setState(platform::AsyncValue<LearnRecordState>::loading());
    try {
        auto building = build();
        auto built = co_await std::move(building);
        if (mounted())
            assign(std::move(built));
    } catch (...) {
        if (mounted())
            setState(platform::AsyncValue<LearnRecordState>::error(std::current_exception()));
    }
}

QCoro::Task<bool> LearnRecordController::loadInto(LearnRecordState from, bool reset)
{
    auto self = retain();
    // The token is taken before the request is sent, so of two overlapping loads the one begun
    // later wins, whichever reply arrives first.
    const auto token = wordsGate_.begin();
    const auto loader = loader_;
    auto fetching = loader->fetchPage(from);
    std::optional<LearnRecordLoader::Page> page = co_await std::move(fetching);
    if (!isActive(wordsGate_, token))
        co_return false;
    auto current = currentValue();
    if (!current)
        co_return false;
    // Only the list's fields, the page merged into the list as it is now:
    // toggles and the tab choice made meanwhile stay.
    if (page)
        *current = LearnRecordLoader::withPage(std::move(*current), std::move(*page), from.pageNo, reset);
    else
        current->loadingMore = false;
    assign(std::move(*current));
    co_return true;
}

QCoro::Task<void> LearnRecordController::refreshWords()
{
    auto self = retain();
    auto current = currentValue();
    if (!current) {
        // With nothing on show there is no list to refresh, so the whole initial load runs
        // instead.
        auto retrying = retryInitialLoad();
        co_await std::move(retrying);
        co_return;
    }
    selection_.reset();
    current->pageNo = 1;
    // Also keeps loadMore out while the refresh is running, because it returns when this flag is
    // set.
    current->loadingMore = true;
    current->canLoadMore = true;
    // The request works from this snapshot, which has to be taken before the state is moved into
    // assign.
    const LearnRecordState from = *current;
    assign(std::move(*current));
    // Foretells the token that loadInto will take: at generation 4 this is 5, and begin then makes
    // it 5. This holds because nothing suspends in between and the task starts at once; a begin or
    // a wait placed between here and loadInto would break the match.
    const auto token = wordsGate_.generation() + 1;
    std::exception_ptr failure;
    try {
        auto loading = loadInto(from, true);
        co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure of a load that a newer one replaced is dropped.
    if (!failure || !isActive(wordsGate_, token))
        co_return;
    logFailure("refreshWords", failure);
    if (auto latest = currentValue()) {
        latest->loadingMore = false;
        assign(std::move(*latest));
    }
    // Thrown on only after the loading flag is cleared, so the list can load again whatever the
    // caller does with the failure.
    std::rethrow_exception(failure);
}

QCoro::Task<void> LearnRecordController::switchTab(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index == current->tabCurrentIndex)
        co_return;
    // The new tab is published before its words are asked for, because the request derives its
    // word type from the selected tab. Until the reply arrives the earlier tab's words stay in the
    // list.
    current->tabCurrentIndex = index;
    assign(std::move(*current));
    auto refreshing = refreshWords();
    co_await std::move(refreshing);
}

QCoro::Task<void> LearnRecordController::loadMore()
{
    auto self = retain();
    auto current = currentValue();
    // One load at a time, and none after a short page has marked the end of the list.
    if (!current || current->loadingMore || !current->canLoadMore)
        co_return;
    current->loadingMore = true;
    const LearnRecordState from = *current;
    assign(std::move(*current));
    const auto token = wordsGate_.generation() + 1;
    try {
        auto loading = loadInto(from, false);
        co_await std::move(loading);
    } catch (...) {
        // The loading flag now belongs to the newer load, so a replaced one must leave it alone.
        if (!isActive(wordsGate_, token))
            co_return;
        logFailure("loadMore", std::current_exception());
        if (auto latest = currentValue()) {
            // The page number was not advanced, so the next call asks for the same page again.
            latest->loadingMore = false;
            assign(std::move(*latest));
        }
    }
}

QCoro::Task<void> LearnRecordController::refreshTabsAndWords()
{
    auto self = retain();
    if (!currentValue()) {
        auto retrying = retryInitialLoad();
        co_await std::move(retrying);
        co_return;
    }
    try {
        const auto repository = repository_;
        auto asking = repository->getTopTabList(params_.bookId);
        const auto tabs = tabsOf((co_await std::move(asking)).data);
        if (tabs.empty())
            co_return;
        // The state is read again after the wait, so a tab chosen while the tabs were loading is
        // kept.
        auto current = currentValue();
        if (!current)
            co_return;
        current->tabsList = tabs;
        // The index is limited to the new list: 4 with 3 tabs becomes 2. The early return for an
        // empty list is needed here, since std::clamp requires the upper bound not to be below the
        // lower one.
        current->tabCurrentIndex = std::clamp(current->tabCurrentIndex, 0, static_cast<int>(tabs.size()) - 1);
        assign(std::move(*current));
        auto refreshing = refreshWords();
        co_await std::move(refreshing);
    } catch (...) {
        // A failure rethrown by refreshWords ends here too, so callers can drop the task.
        logFailure("refreshTabsAndWords", std::current_exception());
    }
}

QCoro::Task<void> LearnRecordController::toggleCollect(qint64 wordId) { return toggle(wordId, Mark::collect); }

QCoro::Task<void> LearnRecordController::toggleMaster(qint64 wordId) { return toggle(wordId, Mark::master); }

// Shows the new mark at once, sends it, and puts the old one back if sending fails. The loading
// flag covers the whole list for one kind of mark: while one collect is on its way, a second
// collect on any word is ignored, but a master toggle can run.
QCoro::Task<void> LearnRecordController::toggle(qint64 wordId, Mark mark)
{
    auto self = retain();
    auto current = currentValue();
    const auto flagOf = [mark](LearnRecordState &state) -> bool & {
        return mark == Mark::collect ? state.collectLoading : state.masterLoading;
    };
    const auto statusOf = [mark](BookCourseWordsListBean &word) -> std::optional<qint64> & {
        return mark == Mark::collect ? word.collectStatus : word.masterStatus;
    };
    if (!current || flagOf(*current) || wordId <= 0)
        co_return;
    const auto found = std::find_if(current->wordList.begin(), current->wordList.end(),
                                    [wordId](const auto &word) { return word.wordsBasicId.value_or(0) == wordId; });
    if (found == current->wordList.end())
        co_return;
    BookCourseWordsListBean old = *found;
    const std::optional<qint64> oldStatus = statusOf(old);
    // An absent mark is unset, as the row shows it.
    const bool willSet = oldStatus.value_or(0) == 0;
    const auto setTo = [&statusOf](std::optional<qint64> value) {
        return [&statusOf, value](BookCourseWordsListBean word) {
            statusOf(word) = value;
            return word;
        };
    };
    // The flag and the new mark go out in one assign, so no state shows one without the other.
    flagOf(*current) = true;
    current->wordList = patchWords(std::move(current->wordList), wordId, setTo(willSet ? 1 : 0));
    assign(std::move(*current));

    const auto repository = repository_;
    const qint64 id = old.wordsBasicId.value_or(0);
    std::exception_ptr failure;
    try {
        auto asking =
            sendWordMark(*repository, mark == Mark::collect ? WordMark::collect : WordMark::master, willSet, id);
        co_await std::move(asking);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logFailure(mark == Mark::collect ? "toggleCollect" : "toggleMaster", failure);
        if (auto latest = currentValue()) {
            // Restores the exact earlier value, an absent one included, and only this mark of this
            // word. The latest list is patched, so pages loaded and other marks changed during the
            // wait are kept.
            latest->wordList = patchWords(std::move(latest->wordList), wordId, setTo(oldStatus));
            assign(std::move(*latest));
        }
        const char *text = mark == Mark::collect ? (willSet ? "添加收藏异常" : "取消收藏异常")
                                                 : (willSet ? "添加掌握异常" : "取消掌握异常");
        if (mounted())
            core::AppToast::show(QString::fromUtf8(text));
    }
    // Runs after success and after failure; otherwise the flag would block further toggles of this
    // kind.
    if (auto latest = currentValue()) {
        flagOf(*latest) = false;
        assign(std::move(*latest));
    }
}

void LearnRecordController::selectWord(qint64 wordId)
{
    const auto current = currentValue();
    if (!current || wordId <= 0)
        return;
    const bool listed = std::any_of(current->wordList.begin(), current->wordList.end(),
                                    [wordId](const auto &word) { return word.wordsBasicId.value_or(0) == wordId; });
    // An id that is no longer in the list is ignored, so the selection is not moved to a word
    // without a row.
    if (listed)
        selection_.select(wordId, {.expand = true, .reveal = true});
}

void LearnRecordController::sectionChange(int coverMode)
{
    auto current = currentValue();
    if (!current)
        return;
    // Changing the cover mode drops the selected word, as refreshWords does when it starts the
    // list over.
    selection_.reset();
    current->showCurrentIndex = coverMode;
    assign(std::move(*current));
}

// Study starts at the first word of the list, whatever is selected; an empty list gives nothing.
std::optional<LearnRecordStudyArgs> LearnRecordController::buildStartStudyArgs() const
{
    const auto current = currentValue();
    if (!current || current->wordList.empty())
        return std::nullopt;
    return LearnRecordStudyArgs{current->bookId, current->bookName,
                                current->wordList.front().wordsBasicId.value_or(0),
                                LearnRecordLoader::wordsTypeOf(*current)};
}

// Hands over the words loaded so far with the position of wordId among them, or nothing when the
// word is not in the list.
std::optional<WordLearningPrefill> LearnRecordController::buildStartStudyPrefill(qint64 wordId) const
{
    const auto current = currentValue();
    if (!current || current->wordList.empty())
        return std::nullopt;
    const auto &words = current->wordList;
    const auto found = std::find_if(words.begin(), words.end(),
                                    [wordId](const auto &word) { return word.wordsBasicId.value_or(0) == wordId; });
    if (found == words.end())
        return std::nullopt;
    return BookCourseWordsPrefillX::toWordLearningPrefill(words, found - words.begin());
}

std::optional<LearnRecordFastLearningArgs> LearnRecordController::buildFastLearningArgs() const
{
    const auto current = currentValue();
    if (!current || current->wordList.empty())
        return std::nullopt;
    const auto &words = current->wordList;
    // Starts at the first word unless the selected one is still listed. With the third word
    // selected the index is 2 and the id is that word's; a selected id missing from the list
    // leaves 0.
    std::size_t index = 0;
    if (const auto selected = selection_.selectedId()) {
        const auto found = std::find_if(words.begin(), words.end(),
                                        [id = *selected](const auto &word) { return word.wordsBasicId.value_or(0) == id; });
        if (found != words.end())
            index = static_cast<std::size_t>(found - words.begin());
    }
    return LearnRecordFastLearningArgs{current->bookId, static_cast<qint64>(index),
                                       words[index].wordsBasicId.value_or(0), LearnRecordLoader::wordsTypeOf(*current)};
}

} // namespace movra::features::wordbook::learn_record

/*
 * Loads a book's words page by page and changes the state by copy: a method takes currentValue(),
 * edits it and puts it back with assign(). Other calls can change the state during a co_await, so
 * the methods read it again afterwards and patch only their own part. build() does the first load
 * and has to come before the rest, as it sets repository_ and audioType_. Later loads go through
 * loadWords(), where generation_ decides whether an answer still counts.
 */
#include "features/wordbook/frequency_heatmap/frequency_heatmap_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"

#include <utility>

namespace movra::features::wordbook::frequency_heatmap {

namespace {

// The sign is tested first, so the cast sees no negative number. For size 3 the indexes 0 to 2
// pass.
bool indexIn(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

} // namespace

FrequencyHeatmapController::FrequencyHeatmapController(qint64 bookId) : bookId_(bookId) {}

// Gives a copy, or nullopt once disposed or while there is no value. mounted() comes first so that
// state() is not asked after disposal.
std::optional<FrequencyHeatmapState> FrequencyHeatmapController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

void FrequencyHeatmapController::assign(FrequencyHeatmapState next)
{
    setState(platform::AsyncValue<FrequencyHeatmapState>::data(std::move(next)));
}

QCoro::Task<FrequencyHeatmapController::Page> FrequencyHeatmapController::fetchPage(const FrequencyHeatmapState &query,
                                                                                   bool reset) const
{
    const auto repository = repository_;
    const qint64 pageSize = query.pageSize();
    // 0 asks from the start of the book. Otherwise the cursor is the autoId of the last loaded
    // word: a list ending in autoId 57 asks with 57, whatever its length.
    qint64 startWordsId = 0;
    if (!reset && !query.wordList.empty())
        startWordsId = query.wordList.back().autoId.value_or(0);
    auto asking = repository->getBookWordExamListByPage(bookId_, query.filter.wordRangeId, query.filter.wordStageId,
                                                        pageSize, startWordsId, query.filter.wordStatusId);
    const auto page = (co_await std::move(asking)).data;
    Page result{page.bookWordExamListDtoList.value_or(std::vector<BookWordExamListBean>{}), page.wordsTotal, false};
    // A short page is the last one. With a page size of 20, 20 words leave canLoadMore set and 19
    // clear it; when the words end exactly on a full page, one more load comes back empty and
    // clears it.
    result.full = static_cast<qint64>(result.words.size()) >= pageSize;
    co_return result;
}

void FrequencyHeatmapController::applyPage(FrequencyHeatmapState &onto, Page page, bool reset)
{
    if (reset)
        onto.wordList = std::move(page.words);
    else
        onto.wordList.insert(onto.wordList.end(), page.words.begin(), page.words.end());
    // An answer without a total keeps the number already known.
    onto.wordsTotal = page.wordsTotal.value_or(onto.wordsTotal);
    onto.canLoadMore = page.full;
    onto.loading = false;
}

QCoro::Task<FrequencyHeatmapState> FrequencyHeatmapController::fetch(FrequencyHeatmapState query, bool reset) const
{
    auto fetching = fetchPage(query, reset);
    Page page = co_await std::move(fetching);
    applyPage(query, std::move(page), reset);
    co_return query;
}

QCoro::Task<FrequencyHeatmapState> FrequencyHeatmapController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    audioType_ = ref().read(wordAudioTypeControllerProvider);
    // Makes a load still under way stale, so that its page cannot land in the list built here.
    ++generation_;
    auto fetching = fetch(FrequencyHeatmapState{}, true);
    co_return co_await std::move(fetching);
}

QCoro::Task<void> FrequencyHeatmapController::refresh() { return loadWords(true); }

QCoro::Task<void> FrequencyHeatmapController::loadMore() { return loadWords(false); }

// The common path of refresh, loadMore and the query changes. With a query the page is asked under
// that filter and mode, without one under the current state.
QCoro::Task<void> FrequencyHeatmapController::loadWords(bool reset, std::optional<FrequencyHeatmapState> query)
{
    auto self = retain();
    if (!mounted())
        co_return;
    auto value = currentValue();
    // Without a value there is no list to extend or keep, so the first load is run again in place.
    // Its failure goes into the state as an error and is not thrown to the caller.
    if (!value) {
        setState(platform::AsyncValue<FrequencyHeatmapState>::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(platform::AsyncValue<FrequencyHeatmapState>::error(std::current_exception()));
        }
        co_return;
    }
    // A next page needs canLoadMore. A plain refresh or loadMore gives way to a load already
    // running, but a call with a query goes ahead, so a filter changed in mid-load replaces the
    // older request.
    if (!(reset || value->canLoadMore) || !(!value->loading || query))
        co_return;
    const qint64 generation = ++generation_;
    // The new filter and mode stay in this copy until their page arrives. If the load fails, the
    // state still shows the old filter beside the words that belong to it.
    const FrequencyHeatmapState asked = query ? *query : *value;
    value->loading = true;
    assign(std::move(*value));
    // Asked after the wait, on success and on failure. When a newer load has raised generation_,
    // that load owns the loading flag, so this one leaves the state alone.
    const auto stale = [&] { return !mounted() || generation_ != generation; };
    std::exception_ptr failure;
    try {
        auto fetching = fetchPage(asked, reset);
        Page page = co_await std::move(fetching);
        if (stale())
            co_return;
        if (reset)
            selection_.clearExpanded();
        if (auto current = currentValue()) {
            // Onto the list as it is now: marks accepted meanwhile stay.
            current->filter = asked.filter;
            current->showType = asked.showType;
            applyPage(*current, std::move(page), reset);
            assign(std::move(*current));
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (stale())
        co_return;
    core::AppLog::debug(QStringLiteral("FrequencyHeatmapController.loadWords 失败: ") + core::errorText(failure)
                        + u'\n' + core::errorTypeName(failure));
    if (auto current = currentValue()) {
        current->loading = false;
        assign(std::move(*current));
    }
    // Thrown on with the loading flag already cleared: refresh and loadMore pass it to their
    // caller, changeQuery makes a toast of it.
    std::rethrow_exception(failure);
}

QCoro::Task<void> FrequencyHeatmapController::changeQuery(FrequencyHeatmapState query)
{
    auto self = retain();
    try {
        auto loading = loadWords(true, std::move(query));
        co_await std::move(loading);
    } catch (const std::exception &error) {
        if (mounted())
            core::toastUnlessNotified(error);
    }
}

// A plain function, not a coroutine: the selection is reset before the reload starts, and an
// unchanged mode gets a task that is already finished.
QCoro::Task<void> FrequencyHeatmapController::changeModel(int showType)
{
    auto current = currentValue();
    if (!current || current->showType == showType)
        return []() -> QCoro::Task<void> { co_return; }();
    selection_.reset();
    current->showType = showType;
    return changeQuery(std::move(*current));
}

QCoro::Task<void> FrequencyHeatmapController::changeFilter(FrequencyHeatmapFilter filter)
{
    auto current = currentValue();
    if (!current)
        return []() -> QCoro::Task<void> { co_return; }();
    // The filter already set reloads as well.
    selection_.reset();
    current->filter = filter;
    return changeQuery(std::move(*current));
}

QCoro::Task<void> FrequencyHeatmapController::toggleCollect(int index) { return toggle(index, Mark::collect); }

QCoro::Task<void> FrequencyHeatmapController::toggleMaster(int index) { return toggle(index, Mark::master); }

QCoro::Task<void> FrequencyHeatmapController::toggle(int index, Mark mark)
{
    auto self = retain();
    auto start = currentValue();
    if (!start || !indexIn(index, start->wordList.size()))
        co_return;
    // Returns a reference, so one lambda serves to test, set and clear the flag. Collect and
    // master have separate flags and may run side by side, but two words cannot be collected at
    // the same time.
    const auto flagOf = [mark](FrequencyHeatmapState &state) -> bool & {
        return mark == Mark::collect ? state.collectLoading : state.studyLoading;
    };
    const auto statusOf = [mark](BookWordExamListBean &word) -> std::optional<qint64> & {
        return mark == Mark::collect ? word.collectStatus : word.masterStatus;
    };
    if (flagOf(*start))
        co_return;
    BookWordExamListBean word = start->wordList[static_cast<std::size_t>(index)];
    // The mark is flipped: a missing status or 0 becomes 1, anything else becomes 0.
    const qint64 status = statusOf(word).value_or(0) == 0 ? 1 : 0;
    const qint64 wordId = word.wordsBasicId.value_or(0);
    flagOf(*start) = true;
    // The flag has to be in the state before the request goes out, since a second tap is turned
    // away by reading it there.
    assign(std::move(*start));

    const auto repository = repository_;
    bool accepted = false;
    try {
        auto asking = sendWordMark(*repository, mark == Mark::collect ? WordMark::collect : WordMark::master,
                                   status == 1, wordId);
        co_await std::move(asking);
        // Reached only when the request did not throw; a swallowed exception leaves accepted false
        // and leads to the toast below.
        accepted = true;
    } catch (...) {
    }
    auto current = currentValue();
    if (!current)
        co_return;
    flagOf(*current) = false;
    if (accepted) {
        // Into the list as it is now: pages loaded meanwhile stay, and a word
        // that a reload took away is left alone.
        for (auto &listed : current->wordList) {
            if (listed.autoId == word.autoId) {
                statusOf(listed) = status;
                break;
            }
        }
    } else {
        core::AppToast::show(QStringLiteral("操作失败，请稍后重试"));
    }
    assign(std::move(*current));
}

void FrequencyHeatmapController::selectWordChange(int index)
{
    const auto current = currentValue();
    if (!current || !indexIn(index, current->wordList.size()))
        return;
    selection_.select(current->wordList[static_cast<std::size_t>(index)].autoId.value_or(0));
}

std::optional<QString> FrequencyHeatmapController::gridChange(int index)
{
    const auto current = currentValue();
    if (!current || !indexIn(index, current->wordList.size()))
        return std::nullopt;
    const auto &word = current->wordList[static_cast<std::size_t>(index)];
    selection_.select(word.autoId.value_or(0), {.expand = false});
    // audioType_ is the value read by the last build(), so a changed voice setting takes effect
    // with the next one.
    return selectVoice(audioType_, word.wordVoiceEn);
}

} // namespace movra::features::wordbook::frequency_heatmap

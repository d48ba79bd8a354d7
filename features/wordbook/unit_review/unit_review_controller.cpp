/*
 * Loads the review days and words of one book and publishes every change as a complete new
 * UnitReviewState. The first build and the later reloads share loadWords for a page of words,
 * while reloadWords decides what is shown meanwhile. Each build or reload takes a new number from
 * generation_, and a reload that finds another number after waiting drops its result. Mark toggles
 * take no number: they change the list at once and work on the newest state when the answer
 * arrives.
 */
#include "features/wordbook/unit_review/unit_review_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/shared/unlisted_words.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/api/all_config_controller.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::unit_review {

namespace {

const QString &loadFailedText()
{
    static const QString text = QStringLiteral("加载失败，请重试");
    return text;
}

bool indexIn(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// The cursor is cleared together with the words, so that the next page request starts from the
// beginning. canLoadMore is left to the caller, which sets it to true before a reload and to false
// when there are no days.
void emptyWords(UnitReviewState &state)
{
    state.wordList.clear();
    state.wordsTotal = 0;
    state.reviewedSize = 0;
    state.lastDataId = 0;
}

} // namespace

qint64 UnitReviewState::studyDay() const
{
    if (!indexIn(tabCurrentIndex, tabsList.size()))
        return 0;
    return tabsList[static_cast<std::size_t>(tabCurrentIndex)].studyDay.value_or(0);
}

UnitReviewController::UnitReviewController(qint64 bookId)
    : bookId_(bookId), selection_(std::make_unique<WordCardSelectionController>())
{
}

UnitReviewController::~UnitReviewController() = default;

// Gives a copy, so callers can edit it and publish it afterwards, and what they hold does not
// change while they wait for a request.
std::optional<UnitReviewState> UnitReviewController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const UnitReviewState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void UnitReviewController::publish(UnitReviewState next)
{
    setState(platform::AsyncValue<UnitReviewState>::data(std::move(next)));
}

bool UnitReviewController::isStale(qint64 generation) const { return !mounted() || generation != generation_; }

QCoro::Task<UnitReviewState> UnitReviewController::build()
{
    // Reloads still waiting from before this build become stale here and will not publish over its
    // result.
    ++generation_;
    repository_ = ref().watch(wordBookRepositoryProvider);
    const auto repository = repository_;
    const bool showWordWriting = co_await core::readShowWordWriting(ref());
    UnitReviewState working;
    try {
        auto asking = repository->getReviewDateList(bookId_);
        const auto days = co_await std::move(asking);
        working.tabsList = days.data.dateBeans.value_or(std::vector<ReviewDateBean>{});
    } catch (...) {
        core::AppLog::debug(QStringLiteral("UnitReviewController.build 失败: ")
                            + core::errorText(std::current_exception()));
        UnitReviewState failed;
        failed.errorMessage = loadFailedText();
        co_return failed;
    }
    working.showWordWriting = showWordWriting;
    // Without a day there is nothing to ask words for, so no second request is sent.
    if (working.tabsList.empty()) {
        working.canLoadMore = false;
        co_return working;
    }
    auto loading = loadWords(std::move(working), true);
    co_return co_await std::move(loading);
}

QCoro::Task<UnitReviewState> UnitReviewController::loadWords(UnitReviewState state, bool reset)
{
    const qint64 day = state.studyDay();
    // Cursor 0 asks for the first page. An empty list also starts from 0, whatever lastDataId
    // says.
    const qint64 cursor = reset || state.wordList.empty() ? 0 : state.lastDataId;
    const auto repository = repository_;
    std::optional<ReviewPageBean> page;
    try {
        auto asking = repository->getReviewList(bookId_, day, cursor);
        page = (co_await std::move(asking)).data;
    } catch (...) {
        core::AppLog::debug(QStringLiteral("UnitReviewController._loadWords 失败: ")
                            + core::errorText(std::current_exception()));
    }
    // Words, totals, cursor and canLoadMore stay as they came in, so a failed page can be asked
    // for again from the same place.
    if (!page) {
        state.loading = false;
        state.errorMessage = loadFailedText();
        co_return state;
    }
    std::vector<ReviewBean> words = page->dataBeans.value_or(std::vector<ReviewBean>{});
    // Only a full page suggests that more follow. With 30 words the pages hold 15, 15 and 0, so
    // the flag turns false on the third request; with 20 words the second page of 5 already ends
    // it.
    state.canLoadMore = words.size() >= static_cast<std::size_t>(kPageSize);
    if (reset) {
        state.wordList = std::move(words);
    } else {
        appendUnlistedWords(state.wordList, std::move(words));
    }
    // A figure absent from the answer keeps its former value, which is 0 after a visible reset.
    state.wordsTotal = page->totalSize.value_or(state.wordsTotal);
    state.reviewedSize = page->reviewedSize.value_or(state.reviewedSize);
    state.lastDataId = page->lastDataId.value_or(state.lastDataId);
    state.loading = false;
    state.errorMessage.reset();
    co_return state;
}

// The one path for all reloads. With reset false it appends a page; reloadDates also fetches the
// days; silent publishes nothing until the answer is in. Without a current value it does nothing.
QCoro::Task<void> UnitReviewController::reloadWords(bool reset, bool reloadDates, bool silent)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current)
        co_return;
    if (!reset && (!current->canLoadMore || current->loading))
        co_return;
    // Refreshes give way to a visible load in progress. A day change passes both checks, since it
    // resets without reloading the dates, and so replaces the running load. A silent reload leaves
    // loading false and therefore blocks nobody.
    if (reloadDates && current->loading)
        co_return;
    // Taken only after the checks above, so an ignored call does not make the running load stale.
    const qint64 generation = ++generation_;
    const qint64 previousDay = current->studyDay();

    UnitReviewState working = *current;
    working.loading = !silent;
    working.errorMessage.reset();
    if (reset && !silent) {
        selection_->reset();
        emptyWords(working);
        working.canLoadMore = true;
    }
    if (!silent)
        publish(working);

    if (reloadDates) {
        const auto repository = repository_;
        std::optional<std::vector<ReviewDateBean>> days;
        try {
            auto asking = repository->getReviewDateList(bookId_);
            days = (co_await std::move(asking)).data.dateBeans.value_or(std::vector<ReviewDateBean>{});
        } catch (...) {
            core::AppLog::debug(QStringLiteral("UnitReviewController._reloadWords 失败: ")
                                + core::errorText(std::current_exception()));
        }
        if (isStale(generation))
            co_return;
        if (!days) {
            // The error is written into the newest state rather than into working, so a cover mode
            // or mark changed during the request is kept.
            if (auto now = currentValue()) {
                now->loading = false;
                now->errorMessage = loadFailedText();
                publish(std::move(*now));
            }
            co_return;
        }
        working.tabsList = std::move(*days);
        const auto same = std::find_if(working.tabsList.begin(), working.tabsList.end(),
                                       [&](const ReviewDateBean &day) { return day.studyDay.value_or(0) == previousDay; });
        // The shown day is found again by its key, because its position may have moved: if a new
        // day is put in front, index 1 becomes 2. A day that is gone falls back to index 0.
        working.tabCurrentIndex = same == working.tabsList.end() ? 0 : int(same - working.tabsList.begin());
    }

    UnitReviewState result;
    if (working.tabsList.empty()) {
        result = std::move(working);
        emptyWords(result);
        result.loading = false;
        result.canLoadMore = false;
    } else {
        auto loading = loadWords(std::move(working), reset);
        result = co_await std::move(loading);
    }
    if (isStale(generation))
        co_return;
    const auto now = currentValue();
    if (!now)
        co_return;
    // A silent reload keeps the selection until the new words are in. If it failed, the old words
    // are still listed and the selection stays with them.
    if (silent && !result.errorMessage)
        selection_->reset();
    // These three may have changed while the request ran, and result still carries the values from
    // before it, so the current ones are taken over.
    result.coverMode = now->coverMode;
    result.collectLoading = now->collectLoading;
    result.studyLoading = now->studyLoading;
    publish(std::move(result));
}

QCoro::Task<void> UnitReviewController::refresh() { return reloadWords(true, true, false); }

QCoro::Task<void> UnitReviewController::refreshSilently() { return reloadWords(true, true, true); }

QCoro::Task<void> UnitReviewController::loadMore() { return reloadWords(false); }

// An index outside the days, or that of the shown day, is ignored. The new tab must be published
// before reloadWords runs, because that reads the day to load from the current state.
QCoro::Task<void> UnitReviewController::tabsChange(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || !indexIn(index, current->tabsList.size()) || index == current->tabCurrentIndex)
        co_return;
    selection_->reset();
    current->tabCurrentIndex = index;
    current->canLoadMore = true;
    publish(std::move(*current));
    auto reloading = reloadWords(true);
    co_await std::move(reloading);
}

// Needs no request and takes no generation number, so a running load continues and picks up the
// new mode when it finishes.
void UnitReviewController::sectionChange(int coverMode)
{
    auto current = currentValue();
    if (!current || current->coverMode == coverMode)
        return;
    selection_->reset();
    current->coverMode = coverMode;
    publish(std::move(*current));
}

void UnitReviewController::selectWordChange(int index)
{
    const auto current = currentValue();
    if (!current || !indexIn(index, current->wordList.size()))
        return;
    const ReviewBean &word = current->wordList[static_cast<std::size_t>(index)];
    // With cover mode 0 nothing is hidden, so the word is expanded without being revealed; modes 1
    // and 2 do both.
    selection_->select(word.wordsBasicId.value_or(0), {.expand = true, .reveal = current->coverMode != 0});
}

void UnitReviewController::revealWord(int index) { selectWordChange(index); }

QCoro::Task<void> UnitReviewController::toggleCollect(int index) { return toggleWordFlag(index, WordFlag::collect); }

QCoro::Task<void> UnitReviewController::toggleMaster(int index) { return toggleWordFlag(index, WordFlag::master); }

QCoro::Task<void> UnitReviewController::toggleWordFlag(int index, WordFlag flag)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || !indexIn(index, current->wordList.size()))
        co_return;
    const bool collect = flag == WordFlag::collect;
    // Each kind has its own busy flag, so a collect and a master request may run side by side.
    if (collect ? current->collectLoading : current->studyLoading)
        co_return;
    ReviewBean &word = current->wordList[static_cast<std::size_t>(index)];
    std::optional<qint64> &mark = collect ? word.collectStatus : word.masterStatus;
    // Kept as an optional, so that a status that was missing goes back to missing and not to 0.
    const std::optional<qint64> before = mark;
    const bool wasOn = before.value_or(0) == 1;
    // mark refers into current's own list, so this write and the copies of the id below must come
    // before current is moved into publish.
    mark = wasOn ? 0 : 1;
    const std::optional<qint64> wordKey = word.wordsBasicId;
    const qint64 wordId = wordKey.value_or(0);
    (collect ? current->collectLoading : current->studyLoading) = true;
    publish(std::move(*current));

    const auto repository = repository_;
    std::exception_ptr failure;
    try {
        auto sending = sendWordMark(*repository, collect ? WordMark::collect : WordMark::master, !wasOn, wordId);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    // Read again after the wait, since a reload or the other toggle may have published in between;
    // publishing the earlier copy would undo that.
    auto latest = currentValue();
    if (!latest)
        co_return;
    (collect ? latest->collectLoading : latest->studyLoading) = false;
    if (failure) {
        core::AppLog::debug(QStringLiteral("UnitReviewController._toggleWordFlag 失败: ") + core::errorText(failure));
        // The list may have been replaced meanwhile: the word is found by its
        // id (its own index first), not by the index alone.
        auto &words = latest->wordList;
        auto target = indexIn(index, words.size()) && words[static_cast<std::size_t>(index)].wordsBasicId == wordKey
                          ? words.begin() + index
                          : std::find_if(words.begin(), words.end(),
                                         [&](const ReviewBean &each) { return each.wordsBasicId == wordKey; });
        if (target != words.end())
            (collect ? target->collectStatus : target->masterStatus) = before;
    }
    publish(std::move(*latest));
    // The text joins the attempted action and the kind: a failed removal from the collection gives
    // "取消收藏异常", a failed master mark "添加掌握异常". A failure the network layer has already told is not
    // told twice.
    if (failure && !core::wasNetworkErrorNotified(failure)) {
        core::AppToast::show(QString(wasOn ? QStringLiteral("取消") : QStringLiteral("添加"))
                             + (collect ? QStringLiteral("收藏") : QStringLiteral("掌握")) + QStringLiteral("异常"));
    }
}

QCoro::Task<qint64> UnitReviewController::fetchReviewType()
{
    auto self = retain();
    const auto current = currentValue();
    const qint64 day = current ? current->studyDay() : 0;
    // repository_ is null until build has run, so the provider is read directly in that case.
    auto repository = repository_ ? repository_ : ref().read(wordBookRepositoryProvider);
    auto asking = repository->getReviewType(day);
    co_return (co_await std::move(asking)).data;
}

} // namespace movra::features::wordbook::unit_review

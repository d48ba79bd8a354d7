/*
 * Holds the review state of one plan book. build() creates the loader and the navigation and loads
 * the first state; until then currentValue() is empty and the calls that need a state return
 * early. Each change takes a copy from currentValue(), edits it and publishes it whole. loadMore
 * and tabsChange also take a token from gate_, so only the newest request may write its answer.
 * settled_ keeps the last state whose words really arrived, which a failed day change falls back
 * on.
 */
#include "features/wordbook/plan_review/plan_review_controller.h"

#include "features/plan/data/repositories/plan_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/api/all_config_controller.h"

#include <algorithm>

namespace movra::features::wordbook::plan_review {

namespace {

// A word without an id counts as id 0 here, so selectWord turns away ids of 0 or less before
// asking.
bool lists(const PlanReviewState &state, qint64 id)
{
    return std::any_of(state.wordList.begin(), state.wordList.end(),
                       [&](const PlanReviewWordBean &word) { return word.wordsBasicId.value_or(0) == id; });
}

// The result points into `words` and holds only while that vector is unchanged; null when no word
// has the id.
const PlanReviewWordBean *findWord(const std::vector<PlanReviewWordBean> &words, qint64 id)
{
    for (const PlanReviewWordBean &word : words) {
        if (word.wordsBasicId.value_or(0) == id)
            return &word;
    }
    return nullptr;
}

// Marks toggled between `before` and `now` (the list on screen) win over the
// ones an answer brings for the same word.
void keepToggledMarks(const std::vector<PlanReviewWordBean> &before, const std::vector<PlanReviewWordBean> &now,
                      std::vector<PlanReviewWordBean> &answer)
{
    for (PlanReviewWordBean &word : answer) {
        const qint64 id = word.wordsBasicId.value_or(0);
        const PlanReviewWordBean *was = findWord(before, id);
        const PlanReviewWordBean *is = findWord(now, id);
        // A toggle shows only as a difference between the two lists, so a word missing from either
        // keeps the marks of the answer.
        if (!was || !is)
            continue;
        // Example: a word not collected in `before` but collected in `now` stays collected, even
        // if the answer was made before the toggle and says otherwise. Without a difference the
        // answer's mark stands.
        if (was->collectStatus != is->collectStatus)
            word.collectStatus = is->collectStatus;
        if (was->masterStatus != is->masterStatus)
            word.masterStatus = is->masterStatus;
    }
}

void logFailure(const char *operation, const std::exception_ptr &error)
{
    core::AppLog::debug(QStringLiteral("PlanReviewController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(error));
}

} // namespace

PlanReviewController::PlanReviewController(router::PlanBookParams params)
    : params_(params), selection_(std::make_unique<WordCardSelectionController>())
{
}

PlanReviewController::~PlanReviewController() = default;

std::optional<PlanReviewState> PlanReviewController::currentValue() const
{
    // After a wait the controller may be unmounted, so this is checked before state() is touched.
    // Callers get a copy they can edit without changing what is published.
    if (!mounted())
        return std::nullopt;
    if (const PlanReviewState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void PlanReviewController::publish(PlanReviewState next)
{
    setState(platform::AsyncValue<PlanReviewState>::data(std::move(next)));
}

QCoro::Task<PlanReviewState> PlanReviewController::build()
{
    // Taken before the first wait, so a newer request makes this build's token stale and settled_
    // is left alone below.
    const qint64 token = gate_.begin();
    words_ = ref().watch(wordBookRepositoryProvider);
    loader_ = std::make_unique<PlanReviewLoader>(ref().watch(plan::planRepositoryProvider));
    // The navigation keeps a reference to *loader_, so it has to be rebuilt whenever the loader is
    // replaced.
    navigation_ = std::make_unique<PlanReviewNavigation>(*loader_);
    const PlanReviewLoader *loader = loader_.get();
    // Started here and awaited last, so the setting is read while the days and words load.
    auto flagReading = core::readShowWordWriting(ref());

    PlanReviewState initial;
    initial.bookId = params_.bookId;
    initial.bookType = params_.bookType;
    auto daysLoading = loader->loadDateList(initial.bookId, initial.bookType);
    initial.tabsList = co_await std::move(daysLoading);
    // Without days this is 0 and loadWords throws inside its task; the exception comes out where
    // wordsLoading is awaited, and build fails with it.
    const qint64 firstDay = initial.tabsList.empty() ? 0 : initial.tabsList.front().studyDay.value_or(0);
    // Both start at once; the ids never fail.
    auto wordsLoading = loader->loadWords(initial, true);
    auto idsLoading = loader->loadReviewedIds(initial.bookId, firstDay, initial.bookType);
    std::set<qint64> ids = co_await std::move(idsLoading);
    PlanReviewState loaded = co_await std::move(wordsLoading);
    const bool showWordWriting = co_await std::move(flagReading);
    loaded.reviewedIdList = std::move(ids);
    loaded.showWordWriting = showWordWriting;
    if (gate_.isCurrent(token))
        settled_ = loaded;
    co_return loaded;
}

QCoro::Task<void> PlanReviewController::loadMore()
{
    // Keeps the controller alive until the coroutine ends, even if its last watcher leaves during
    // the wait.
    auto self = retain();
    auto current = currentValue();
    // A day change sets loadingMore too, so no page can be asked for while a new day is loading.
    if (!current || current->loadingMore || !current->canLoadMore)
        co_return;
    const qint64 token = gate_.begin();
    current->loadingMore = true;
    publish(*current);
    std::optional<PlanReviewState> loaded;
    std::exception_ptr failure;
    try {
        auto loading = loader_->loadWords(*current, false);
        loaded = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // A stale answer leaves loadingMore alone, because the busy flag now belongs to the newer
    // request.
    if (!mounted() || !gate_.isCurrent(token))
        co_return;
    auto now = currentValue();
    if (!now)
        co_return;
    // A failed page is logged and not thrown. Cursor and canLoadMore stay as they were, so the
    // next call asks for the same page again.
    if (failure) {
        logFailure("loadMore", failure);
        now->loadingMore = false;
        publish(std::move(*now));
        co_return;
    }
    // Built on the state of now, not on the one sent with the request, so marks toggled during the
    // wait survive. The listed words come first in the merge and the page adds only unlisted ones:
    // 15 listed and a page of 15 with one repeat give 29.
    PlanReviewState next = std::move(*now);
    next.wordList = PlanReviewLoader::mergeById(next.wordList, loaded->wordList);
    next.lastDataId = loaded->lastDataId;
    next.wordsTotal = loaded->wordsTotal;
    next.reviewedSize = loaded->reviewedSize;
    next.canLoadMore = loaded->canLoadMore;
    next.loadingMore = false;
    settled_ = next;
    publish(std::move(next));
}

QCoro::Task<void> PlanReviewController::tabsChange(int index)
{
    auto self = retain();
    auto current = currentValue();
    // The negative check has to come before the cast, which would turn -1 into a huge index. The
    // tab already shown asks for nothing.
    if (!current || index == current->tabCurrentIndex || index < 0
        || static_cast<std::size_t>(index) >= current->tabsList.size())
        co_return;
    // The list as it was at the tap; compared with the list at the answer, it tells which marks
    // were toggled in between.
    const std::vector<PlanReviewWordBean> before = current->wordList;
    selection_->reset();
    // The new tab shows at once while wordList still holds the old day's words. Cursor 0 belongs
    // to the new day, and loadingMore blocks paging until the answer is in.
    current->tabCurrentIndex = index;
    current->lastDataId = 0;
    current->loadingMore = true;
    current->canLoadMore = true;
    publish(*current);

    // The new token makes a page or an earlier day change still on its way stale, so it cannot
    // write into this day.
    const qint64 token = gate_.begin();
    const qint64 day = current->studyDay();
    auto wordsLoading = loader_->loadWords(*current, true);
    auto idsLoading = loader_->loadReviewedIds(current->bookId, day, current->bookType);
    // Awaited outside the try because loadReviewedIds turns its failures into an empty set; only
    // the words can fail here.
    std::set<qint64> ids = co_await std::move(idsLoading);
    std::optional<PlanReviewState> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await std::move(wordsLoading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!mounted() || !gate_.isCurrent(token))
        co_return;
    auto now = currentValue();
    if (!now)
        co_return;
    if (failure) {
        logFailure("tabsChange", failure);
        // The words listed are still the settled day's: its tab and cursor come back with them.
        PlanReviewState back = std::move(*now);
        // Example: tab 0 is settled, then tabs 1 and 2 are tapped quickly. The answer for 1 is
        // dropped as stale, and if 2 fails the page returns to tab 0, not to 1.
        back.tabCurrentIndex = settled_.tabCurrentIndex;
        back.lastDataId = settled_.lastDataId;
        back.canLoadMore = settled_.canLoadMore;
        back.wordsTotal = settled_.wordsTotal;
        back.reviewedSize = settled_.reviewedSize;
        back.reviewedIdList = settled_.reviewedIdList;
        back.loadingMore = false;
        publish(std::move(back));
        // Thrown only after the old day is published, so the caller reports the error over a
        // consistent state.
        std::rethrow_exception(failure);
    }
    // The answer is the base here, as it carries the new day's words, cursor and totals. What may
    // have changed during the wait is copied over from `now`; otherwise a cover mode chosen
    // meanwhile would jump back.
    PlanReviewState next = std::move(*loaded);
    keepToggledMarks(before, now->wordList, next.wordList);
    next.reviewedIdList = std::move(ids);
    next.showCurrentIndex = now->showCurrentIndex;
    next.collectLoading = now->collectLoading;
    next.masterLoading = now->masterLoading;
    next.showWordWriting = now->showWordWriting;
    next.loadingMore = false;
    settled_ = next;
    publish(std::move(next));
}

void PlanReviewController::sectionChange(int coverMode)
{
    auto current = currentValue();
    if (!current)
        return;
    // The selection lives outside the published state, so it has to be cleared separately.
    selection_->reset();
    current->showCurrentIndex = coverMode;
    publish(std::move(*current));
}

void PlanReviewController::selectWord(qint64 wordsBasicId)
{
    const auto current = currentValue();
    if (!current || wordsBasicId <= 0 || !lists(*current, wordsBasicId))
        return;
    selection_->select(wordsBasicId, {.expand = true, .reveal = true});
}

// Unlike selectWord it needs no loaded state and does not check that the word is listed.
void PlanReviewController::zhShowChange(qint64 wordsBasicId)
{
    if (wordsBasicId > 0)
        selection_->reveal(wordsBasicId);
}

QCoro::Task<void> PlanReviewController::toggleCollect(qint64 wordsBasicId)
{
    return toggleWordFlag(wordsBasicId, plan::PlanWordMark::collect);
}

QCoro::Task<void> PlanReviewController::toggleMaster(qint64 wordsBasicId)
{
    return toggleWordFlag(wordsBasicId, plan::PlanWordMark::master);
}

QCoro::Task<void> PlanReviewController::toggleWordFlag(qint64 id, plan::PlanWordMark flag)
{
    auto self = retain();
    // The helper gets a getter and a setter instead of a copy, so each read sees the state of that
    // moment. Both lambdas use `this`, which `self` keeps alive until the await is over.
    auto toggling = plan::togglePlanWordMark<PlanReviewState>([this] { return currentValue(); },
                                                  [this](PlanReviewState next) { publish(std::move(next)); }, words_, flag, id,
                                                  QStringLiteral("PlanReviewController"));
    co_await std::move(toggling);
}

// Takes no gate token, so it never makes a page or day change stale; the comparison of study days
// below guards the answer instead.
QCoro::Task<void> PlanReviewController::refreshReviewedIds()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !current->hasShownDay())
        co_return;
    const qint64 day = current->studyDay();
    auto loading = loader_->loadReviewedIds(current->bookId, day, current->bookType);
    std::set<qint64> ids = co_await std::move(loading);
    auto now = currentValue();
    // Another day shown meanwhile keeps its own marks.
    if (!now || now->studyDay() != day)
        co_return;
    now->reviewedIdList = std::move(ids);
    // During a pending day change the shown tab differs from the settled one, and its ids must not
    // get into the fallback. When the tabs match, the fallback is renewed, so a later failed
    // change does not bring back old ids.
    if (now->tabCurrentIndex == settled_.tabCurrentIndex)
        settled_.reviewedIdList = now->reviewedIdList;
    publish(std::move(*now));
}

QCoro::Task<std::optional<PlanReviewDeepReviewArgs>> PlanReviewController::buildDeepReviewArgs()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current)
        co_return std::nullopt;
    // State and selected word are taken at the tap; changes made while the review type is asked do
    // not alter the arguments.
    auto building = navigation_->buildDeepReviewArgs(*current, selection_->selectedId());
    co_return co_await std::move(building);
}

std::optional<WordLearningPrefill> PlanReviewController::buildDeepReviewPrefill(qint64 wordsBasicId) const
{
    const auto current = currentValue();
    return current ? PlanReviewNavigation::buildDeepReviewPrefill(*current, wordsBasicId) : std::nullopt;
}

std::optional<PlanReviewFastReviewArgs> PlanReviewController::buildFastReviewArgs() const
{
    const auto current = currentValue();
    return current ? PlanReviewNavigation::buildFastReviewArgs(*current, selection_->selectedId()) : std::nullopt;
}

} // namespace movra::features::wordbook::plan_review

/*
 * Holds the state behind one plan book's list of today's words. build loads the first page and the
 * studied ids; later actions take a copy of the current value, change it and publish it whole.
 * loadMore and the id reload read the value again after their wait, because marks or the cover
 * mode may have changed or the controller may be gone by then. The card selection lives outside
 * the published state and decides where word learning and fast learning start.
 */
#include "features/wordbook/planned_word_study/planned_word_study_controller.h"

#include "features/plan/data/repositories/plan_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/api/all_config_controller.h"

namespace movra::features::wordbook::planned_word_study {

namespace {

// A word without an id counts as 0, so a search for 0 finds the first such word. Gives -1 when
// nothing matches.
int indexOf(const PlannedWordStudyState &state, qint64 id)
{
    for (std::size_t i = 0; i < state.wordList.size(); ++i) {
        if (state.wordList[i].wordsBasicId.value_or(0) == id)
            return static_cast<int>(i);
    }
    return -1;
}

void logFailure(const char *operation, const std::exception_ptr &error)
{
    core::AppLog::debug(QStringLiteral("PlannedWordStudyController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(error));
}

} // namespace

PlannedWordStudyController::PlannedWordStudyController(router::PlanBookParams params)
    : params_(params), selection_(std::make_unique<WordCardSelectionController>())
{
}

PlannedWordStudyController::~PlannedWordStudyController() = default;

// Empty once the controller is unmounted or while there is no value, so one check after a wait
// covers both. It gives a copy: changes to it show only through publish.
std::optional<PlannedWordStudyState> PlannedWordStudyController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const PlannedWordStudyState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void PlannedWordStudyController::publish(PlannedWordStudyState next)
{
    setState(platform::AsyncValue<PlannedWordStudyState>::data(std::move(next)));
}

QCoro::Task<PlannedWordStudyState> PlannedWordStudyController::build()
{
    words_ = ref().watch(wordBookRepositoryProvider);
    loader_ = std::make_unique<PlannedWordStudyLoader>(ref().watch(plan::planRepositoryProvider));
    const PlannedWordStudyLoader *loader = loader_.get();
    PlannedWordStudyState initial;
    initial.bookId = params_.bookId;
    initial.bookType = params_.bookType;
    // All three tasks are started before the first co_await, since a QCoro task runs at once when
    // called; the requests overlap instead of queueing.
    auto flagReading = core::readShowWordWriting(ref());
    auto idsLoading = loader->loadTodayStudyIds(initial.bookId, initial.bookType);
    auto wordsLoading = loader->loadWords(initial, true);
    std::set<qint64> ids;
    std::exception_ptr idsFailure;
    try {
        ids = co_await std::move(idsLoading);
    } catch (...) {
        // The failure is held until the words have been awaited. If both requests fail, the words'
        // error is the one that leaves build.
        idsFailure = std::current_exception();
    }
    PlannedWordStudyState loaded = co_await std::move(wordsLoading);
    if (idsFailure)
        std::rethrow_exception(idsFailure);
    loaded.todayStudyIdList = std::move(ids);
    loaded.showWordWriting = co_await std::move(flagReading);
    co_return loaded;
}

QCoro::Task<void> PlannedWordStudyController::loadMore()
{
    auto self = retain();
    auto current = currentValue();
    if (!current || current->loadingMore || !current->canLoadMore)
        co_return;
    // Published before the request starts, so a second call made meanwhile stops at the check
    // above.
    current->loadingMore = true;
    publish(*current);
    std::optional<PlannedWordStudyState> loaded;
    std::exception_ptr failure;
    try {
        auto loading = loader_->loadWords(*current, false);
        loaded = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    auto now = currentValue();
    if (!now)
        co_return;
    now->loadingMore = false;
    // On a failure only the busy flag is cleared; pageNo and canLoadMore stay, so the next call
    // asks for the same page.
    if (failure) {
        logFailure("loadMore", failure);
        publish(std::move(*now));
        co_return;
    }
    // Onto the list as it is now: marks changed meanwhile stay.
    now->wordList = PlannedWordStudyLoader::mergeById(now->wordList, loaded->wordList);
    now->todayAllNum = loaded->todayAllNum;
    now->todayStudyNum = loaded->todayStudyNum;
    now->canLoadMore = loaded->canLoadMore;
    now->pageNo = loaded->pageNo;
    publish(std::move(*now));
}

void PlannedWordStudyController::sectionChange(int coverMode)
{
    auto current = currentValue();
    if (!current)
        return;
    selection_->reset();
    current->showCurrentIndex = coverMode;
    publish(std::move(*current));
}

void PlannedWordStudyController::zhShowChange(qint64 wordsBasicId)
{
    if (wordsBasicId > 0)
        selection_->reveal(wordsBasicId);
}

void PlannedWordStudyController::selectWord(qint64 wordsBasicId)
{
    const auto current = currentValue();
    // Ids of zero or less are refused before the search, which could otherwise match a word
    // without an id.
    if (!current || wordsBasicId <= 0 || indexOf(*current, wordsBasicId) < 0)
        return;
    selection_->select(wordsBasicId, {.expand = true, .reveal = true});
}

QCoro::Task<void> PlannedWordStudyController::toggleCollect(qint64 wordsBasicId)
{
    return toggleWordFlag(wordsBasicId, plan::PlanWordMark::collect);
}

QCoro::Task<void> PlannedWordStudyController::toggleMaster(qint64 wordsBasicId)
{
    return toggleWordFlag(wordsBasicId, plan::PlanWordMark::master);
}

QCoro::Task<void> PlannedWordStudyController::toggleWordFlag(qint64 id, plan::PlanWordMark flag)
{
    auto self = retain();
    // The toggle gets a reader and a writer instead of a snapshot, so it can work on the state as
    // it is at each step. The lambdas capture this, and `self` is held until the toggle has ended.
    auto toggling = plan::togglePlanWordMark<PlannedWordStudyState>([this] { return currentValue(); },
                                                  [this](PlannedWordStudyState next) { publish(std::move(next)); }, words_, flag, id,
                                                  QStringLiteral("PlannedWordStudyController"));
    co_await std::move(toggling);
}

// With the ids 11, 12 and 13 listed and 13 selected this gives 2; with 40 selected, indexOf gives
// -1 and the result is 0. In an empty list 0 is no valid index, so both callers rule that out
// first.
int PlannedWordStudyController::startIndex(const PlannedWordStudyState &state) const
{
    const std::optional<qint64> selected = selection_->selectedId();
    const int index = selected ? indexOf(state, *selected) : -1;
    return index < 0 ? 0 : index;
}

std::optional<PlannedWordStudyStartStudyArgs> PlannedWordStudyController::buildStartStudyArgs() const
{
    const auto current = currentValue();
    if (!current || current->wordList.empty())
        return std::nullopt;
    const auto &word = current->wordList[static_cast<std::size_t>(startIndex(*current))];
    return PlannedWordStudyStartStudyArgs{current->bookId, current->bookType, word.wordsBasicId.value_or(0)};
}

std::optional<WordLearningPrefill> PlannedWordStudyController::buildStartStudyPrefill(qint64 wordsBasicId) const
{
    const auto current = currentValue();
    if (!current || current->wordList.empty())
        return std::nullopt;
    return plan::toWordLearningPrefill(current->wordList, indexOf(*current, wordsBasicId));
}

std::optional<router::FastLearningParams> PlannedWordStudyController::buildFastLearningParams() const
{
    const auto current = currentValue();
    if (!current || current->wordList.empty())
        return std::nullopt;
    const int index = startIndex(*current);
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::plan;
    params.bookId = current->bookId;
    params.bookType = current->bookType;
    params.wordsType = 0;
    params.reviewDay = QString();
    params.initWordsBasicId = current->wordList[static_cast<std::size_t>(index)].wordsBasicId.value_or(0);
    params.index = index;
    return params;
}

QCoro::Task<void> PlannedWordStudyController::refreshAfterLearning()
{
    auto self = retain();
    const auto progress = ref().read(learningProgressServiceProvider);
    bool sent = true;
    if (progress) {
        // The progress is sent before the ids are asked for, so that the answer can include what
        // was just learned. A flush that gives false does not stop the reload.
        auto flushing = progress->flush();
        sent = co_await std::move(flushing);
    }
    if (!mounted())
        co_return;
    if (!sent)
        core::AppLog::debug(QStringLiteral("计划学习：已学记录上报失败，角标可能滞后"));
    auto refreshing = refreshStudyStatus();
    co_await std::move(refreshing);
}

QCoro::Task<void> PlannedWordStudyController::refreshStudyStatus()
{
    auto self = retain();
    // A call during a running reload returns at once and does not wait for it.
    if (refreshing_ || !currentValue())
        co_return;
    refreshing_ = true;
    std::set<qint64> ids;
    try {
        auto loading = loader_->loadTodayStudyIds(params_.bookId, params_.bookType);
        ids = co_await std::move(loading);
    } catch (...) {
        // Cleared before the rethrow as well; left set, it would make later reloads return at the
        // check above.
        refreshing_ = false;
        throw;
    }
    refreshing_ = false;
    auto now = currentValue();
    if (!now)
        co_return;
    // Only the ids are replaced, on the state read after the wait, so pages loaded meanwhile stay.
    now->todayStudyIdList = std::move(ids);
    publish(std::move(*now));
}

} // namespace movra::features::wordbook::planned_word_study

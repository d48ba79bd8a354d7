/*
 * Turns the outcomes of the review steps into new DeepReviewState values. Each mutator takes a
 * copy with current(), changes it and publishes it with assign(), so listeners get one whole state
 * per call; before build() has delivered the first state the mutators do nothing. progressChange
 * grows the word sets and hands a newly right-matched word to addReviewWord, which records it with
 * the progress service. At a group's end changeNextGroup shows the picture, hideExerciseCompleted
 * takes it away, and reloadMatchGame or changeNextStep leads on.
 */
#include "features/wordbook/deep_review/deep_review_controller.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include <QHash>

#include <algorithm>
#include <utility>

// The provider family finds the controller of a parameter record by this hash, so records that
// compare equal must also give the same location text.
std::size_t std::hash<movra::router::DeepReviewParams>::operator()(
    const movra::router::DeepReviewParams &params) const noexcept
{
    return qHash(params.toLocation());
}

namespace movra::features::wordbook::deep_review {

DeepReviewController::DeepReviewController(router::DeepReviewParams params) : params_(std::move(params)) {}

QCoro::Task<DeepReviewState> DeepReviewController::build()
{
    // Uses read, not watch, so that a change of the service's provider does not rebuild the
    // controller and wipe the running review.
    progress_ = ref().read(learningProgressServiceProvider);
    DeepReviewState state;
    state.selectType = static_cast<qint64>(params_.selectType);
    state.bookId = params_.bookId;
    state.reviewDay = params_.reviewDay;
    if (params_.selectType == router::DeepReviewSelectType::plan) {
        state.wordsType = params_.bookType;
    } else {
        auto reading = homeWordsType();
        state.wordsType = co_await std::move(reading);
    }
    co_return state;
}

QCoro::Task<qint64> DeepReviewController::homeWordsType()
{
    // An exception from the home's load would turn the whole build into an error, so it is
    // swallowed here and the review still opens with type 1.
    try {
        auto reading = ref().readFuture(wordbookHomeControllerProvider);
        const WordbookHomeState home = co_await std::move(reading);
        if (home.stage.textbookEnglish)
            co_return home.stage.textbookEnglish->stageType.value_or(1);
    } catch (...) {
    }
    co_return 1;
}

// Returns a copy: changes to it reach no listener until assign() publishes them.
std::optional<DeepReviewState> DeepReviewController::current() const
{
    const auto &value = state();
    if (!value.hasValue())
        return std::nullopt;
    return value.value();
}

void DeepReviewController::assign(DeepReviewState next)
{
    setState(platform::AsyncValue<DeepReviewState>::data(std::move(next)));
}

void DeepReviewController::initTopLine(qint64 allReviewWords, std::vector<qint64> reviewGroup)
{
    auto next = current();
    // A total other than 0 means the marks are already set, and a later call must not move them. A
    // call with total 0 leaves the total at 0, so the next call can still set both.
    if (!next || next->allReviewWords != 0)
        return;
    next->allReviewWords = allReviewWords;
    next->reviewGroup = std::move(reviewGroup);
    next->progress = next->computedProgress();
    assign(std::move(*next));
}

void DeepReviewController::progressChange(int type, qint64 wordId)
{
    auto next = current();
    if (!next)
        return;
    bool report = false;
    switch (type) {
    case kRightMatch:
        // A word counts here only if it was neither matched nor mismatched before. If word 7 is
        // first mismatched and then matched, it stays out of reviewedWordsIds until a right word
        // choice adds it.
        if (std::find(next->matchSuccessIds.begin(), next->matchSuccessIds.end(), wordId)
                == next->matchSuccessIds.end()
            && std::find(next->matchErrorIds.begin(), next->matchErrorIds.end(), wordId) == next->matchErrorIds.end()) {
            next->matchSuccessIds.push_back(wordId);
            appendOnce(next->reviewedWordsIds, wordId);
            report = true;
        }
        break;
    case kWrongMatch:
        // Only a word's first wrong match in the whole review enters the current group's errors,
        // the list that changeNextStep empties on entering the match game.
        if (appendOnce(next->matchErrorIds, wordId))
            appendOnce(next->currentGroupMatchErrorIds, wordId);
        break;
    case kRelearned:
        appendOnce(next->quickWordIds, wordId);
        break;
    case kRightChoice:
        // Completes a word that was mismatched earlier. The report flag stays false, so recording
        // such a word takes a separate addReviewWord call, which the step hooks offer.
        if (appendOnce(next->englishChineseSelectionWordsSuccessIds, wordId))
            appendOnce(next->reviewedWordsIds, wordId);
        break;
    default:
        break;
    }
    next->progress = next->computedProgress();
    assign(std::move(*next));
    // Runs after assign, so the grown word sets are published before the word is recorded.
    if (report)
        addReviewWord(wordId);
}

void DeepReviewController::addReviewWord(qint64 wordId)
{
    const auto shown = current();
    if (!shown || !progress_)
        return;
    const ReviewScope scope{shown->bookId, shown->isPlan(), shown->reviewDay};
    if (shown->isPlan())
        progress_->recordPlanReview(wordId, shown->wordsType, scope, true);
    else
        progress_->recordReview(wordId, scope, shown->reviewDay, true);
}

void DeepReviewController::changeNextStep(int step, DeepReviewStepChange change)
{
    auto next = current();
    // A request for the step already shown is dropped whole, including the lists in its change.
    if (!next || next->step == step)
        return;
    next->step = step;
    if (change.allIdList)
        next->allIdList = std::move(*change.allIdList);
    if (change.enterType)
        next->enterType = *change.enterType;
    // The review group and the review word ids are taken only while empty, so the first step to
    // supply them wins. The other fields are replaced whenever the change brings them.
    if (change.reviewGroup && next->reviewGroup.empty())
        next->reviewGroup = std::move(*change.reviewGroup);
    if (change.reviewWordsIds && next->reviewWordsIds.empty())
        next->reviewWordsIds = std::move(*change.reviewWordsIds);
    if (change.englishChineseSelectionWordsErrorIds)
        next->englishChineseSelectionWordsErrorIds = std::move(*change.englishChineseSelectionWordsErrorIds);
    // Comes after the change is applied and overrides it: the match game starts without passed ids
    // or group errors even if the change brought some. matchErrorIds is kept, so earlier
    // mismatches still count.
    if (step == kMatchGameStep) {
        next->enterType = DeepReviewEntryType::matchGame;
        next->allIdList.clear();
        next->currentGroupMatchErrorIds.clear();
        next->englishChineseSelectionWordsErrorIds.clear();
    }
    assign(std::move(*next));
}

bool DeepReviewController::changeNextGroup()
{
    auto next = current();
    if (!next)
        return false;
    // Compares counts, which works because appendOnce keeps each id single: 18 reviewed of 20
    // gives false, 20 of 20 true. It is computed before next is moved away.
    const bool complete = next->allReviewWords == static_cast<qint64>(next->reviewedWordsIds.size());
    next->exerciseCompletedShow = true;
    assign(std::move(*next));
    return complete;
}

void DeepReviewController::reloadMatchGame()
{
    auto next = current();
    if (!next)
        return;
    // The page passes this number to the match game's setParams, so a new group can be told apart
    // although the other parameters are unchanged.
    ++next->matchGameReloadToken;
    assign(std::move(*next));
}

void DeepReviewController::hideExerciseCompleted()
{
    auto next = current();
    if (!next)
        return;
    next->exerciseCompletedShow = false;
    assign(std::move(*next));
}

} // namespace movra::features::wordbook::deep_review

/*
 * Runs a stack of review cards: it loads the list and the first card's detail, then steps forward
 * card by card and loads each next detail on the way. State changes follow one pattern: take a
 * copy with current, edit it, publish it with assign. After a wait the copy is taken afresh,
 * because the user may have moved on or changed a flag meanwhile. Collect and master marks are
 * shown before the server answers and taken back if sending fails.
 */
#include "features/wordbook/deep_review/review_fast_learning_controller.h"

#include "features/wordbook/fast_learning/fast_card_flags.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/fast_learning/fast_learning_loader.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <stdexcept>
#include <utility>

std::size_t std::hash<movra::features::wordbook::deep_review::ReviewFastLearningParams>::operator()(
    const movra::features::wordbook::deep_review::ReviewFastLearningParams &params) const noexcept
{
    return qHashMulti(0, params.selectType, params.bookId, params.reviewDay, params.wordsType,
                      static_cast<int>(params.enterType), params.errorIds);
}

namespace movra::features::wordbook::deep_review {

// Returns 0 both when no card is shown and when the card has no id.
qint64 ReviewFastLearningState::shownWordId() const
{
    return selectWordObject ? selectWordObject->wordBasicId.value_or(0) : 0;
}

// Returns a copy, so edits stay unseen until assign. A copy held across a co_await would overwrite
// changes made during the wait.
std::optional<ReviewFastLearningState> ReviewFastLearningController::current() const
{
    const auto &value = state();
    if (!value.hasValue())
        return std::nullopt;
    return value.value();
}

void ReviewFastLearningController::assign(ReviewFastLearningState next)
{
    setState(platform::AsyncValue<ReviewFastLearningState>::data(std::move(next)));
}

QCoro::Task<ReviewFastLearningState> ReviewFastLearningController::load()
{
    const auto repository = ref().read(wordBookRepositoryProvider);
    const ReviewFastLearningParams params = params_;
    const std::vector<qint64> ids = parseIdList(params.errorIds);
    std::vector<FastQuestionsBean> cards;
    if (params.selectType == 14) {
        auto listing = repository->userPlanReviewFastListById(params.bookId, params.wordsType, ids, params.reviewDay);
        cards = (co_await std::move(listing)).data;
    } else {
        auto listing = repository->userReviewFastListById(params.bookId, params.wordsType, ids, params.reviewDay);
        cards = (co_await std::move(listing)).data;
    }
    ReviewFastLearningState state;
    state.selectType = params.selectType;
    state.bookId = params.bookId;
    state.wordsType = params.wordsType;
    state.enterType = params.enterType;
    // Builds one entry for each card in the same order, so an index into list also fits
    // leftNavList; next and complete rely on this. It has to run before the cards are moved away
    // below.
    for (const auto &card : cards)
        state.leftNavList.push_back(fast_learning::FastLeftNavItem::of(card));
    state.list = std::move(cards);
    if (!state.list.empty())
        state.selectWordObject = state.list.front();
    // An error here fails the whole load, unlike the detail of a later card, whose error is kept
    // beside the card as errorMessage.
    auto detail = loadDetail(state.selectWordObject);
    state.detailState = co_await std::move(detail);
    co_return state;
}

// Gives no detail when there is no card or the answer holds no words. Otherwise the answer's index
// picks the word.
QCoro::Task<std::optional<WordLearningState>>
ReviewFastLearningController::loadDetail(std::optional<FastQuestionsBean> card)
{
    if (!card)
        co_return std::nullopt;
    const auto repository = ref().read(wordBookRepositoryProvider);
    const ReviewFastLearningParams params = params_;
    const qint64 wordId = card->wordBasicId.value_or(0);
    BookWordDetailBean detail;
    if (params.selectType == 14) {
        auto loading = repository->userPlanReviewWordDetail(params.bookId, params.wordsType, params.reviewDay, wordId);
        detail = (co_await std::move(loading)).data;
    } else {
        auto loading = repository->userReviewWordDetail(params.bookId, params.wordsType, 0, params.reviewDay, wordId);
        detail = (co_await std::move(loading)).data;
    }
    const auto words = detail.data.value_or(std::vector<BookUnitWordBean>{});
    if (words.empty())
        co_return std::nullopt;
    // A missing index means the first word. With 3 words, 0 to 2 are valid and 3 or -1 throws,
    // which the callers treat like a failed request.
    const qint64 index = detail.wordIndex.value_or(0);
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        throw std::logic_error("单词详情位置无效");
    co_return fast_learning::FastLearningLoader::buildDetailState(words[static_cast<std::size_t>(index)]);
}

// Returns the word id of the card just left, or 0 if there was no card to move on to. From index 0
// it shows card 1 and returns the id of entry 0, after the new detail has loaded or failed.
QCoro::Task<qint64> ReviewFastLearningController::next()
{
    auto self = retain();
    auto shown = current();
    if (!shown || shown->isLast())
        co_return 0;
    const qint64 left = shown->leftNavList[static_cast<std::size_t>(shown->currentIndex)].navWordId;
    shown->currentIndex += 1;
    shown->selectWordObject = shown->list[static_cast<std::size_t>(shown->currentIndex)];
    // The old detail goes in the same change that shows the new card, so the new word never
    // appears with the previous word's detail.
    shown->detailState.reset();
    shown->errorMessage.reset();
    shown->loadingDetail = true;
    assign(std::move(*shown));
    auto loading = loadShownDetail();
    co_await std::move(loading);
    co_return left;
}

QCoro::Task<void> ReviewFastLearningController::retryDetail()
{
    auto self = retain();
    auto shown = current();
    // loadingDetail also works as a lock: a retry during a running load is ignored. The card
    // itself stays where it is.
    if (!shown || !shown->selectWordObject || shown->loadingDetail)
        co_return;
    shown->errorMessage.reset();
    shown->loadingDetail = true;
    assign(std::move(*shown));
    auto loading = loadShownDetail();
    co_await std::move(loading);
}

QCoro::Task<void> ReviewFastLearningController::loadShownDetail()
{
    // Marks this load as the newest. If a second next starts while card 1 is loading, the token of
    // card 1 is out of date and its late answer is dropped.
    const auto token = detailGate_.begin();
    const auto shown = current();
    const int index = shown ? shown->currentIndex : 0;
    std::optional<WordLearningState> detail;
    std::optional<QString> failure;
    try {
        auto loading = loadDetail(shown ? shown->selectWordObject : std::nullopt);
        detail = co_await std::move(loading);
    } catch (...) {
        const auto error = std::current_exception();
        core::AppLog::debug(QStringLiteral("ReviewFastLearningController.next 失败: ") + core::errorText(error));
        // The failure is kept as text in the state and not thrown on, so next still returns the id
        // of the card it left.
        failure = core::userFacingErrorMessage(error);
    }
    // Reads the state again and writes only the detail fields, so a flag changed during the load
    // survives. A result for another index is dropped.
    auto latest = mounted() && detailGate_.isCurrent(token) ? current() : std::nullopt;
    if (!latest || latest->currentIndex != index)
        co_return;
    latest->detailState = std::move(detail);
    latest->errorMessage = std::move(failure);
    latest->loadingDetail = false;
    assign(std::move(*latest));
}

// Gives the id of the card shown now, for the end of the stack, where next returns 0.
qint64 ReviewFastLearningController::complete() const
{
    const auto &value = state();
    if (!value.hasValue() || value.value().leftNavList.empty())
        return 0;
    const auto &shown = value.value();
    return shown.leftNavList[static_cast<std::size_t>(shown.currentIndex)].navWordId;
}

QCoro::Task<void> ReviewFastLearningController::toggleCollect() { return toggleFlag(ReviewWordFlag::collect); }

QCoro::Task<void> ReviewFastLearningController::toggleMaster() { return toggleFlag(ReviewWordFlag::master); }

QCoro::Task<void> ReviewFastLearningController::toggleFlag(ReviewWordFlag flag)
{
    auto self = retain();
    auto shown = current();
    // Each flag has its own lock, so collecting and mastering can be sent at the same time, while
    // a second tap on the same flag waits for nothing and is ignored.
    bool &running = flag == ReviewWordFlag::collect ? collecting_ : mastering_;
    if (!shown || !shown->selectWordObject || running)
        co_return;
    const qint64 wordId = shown->shownWordId();
    // Kept as an optional so that a failure can restore a missing flag as missing. A flag without
    // a value counts as unset, becomes 1 here and goes back to having no value.
    const std::optional<qint64> before = fastCardFlag(*shown->selectWordObject, flag);
    const bool wasSet = before.value_or(0) != 0;
    const qint64 value = wasSet ? 0 : 1;
    patchFastCardFlag(*shown, flag, wordId, value);
    assign(std::move(*shown));

    running = true;
    const auto repository = ref().read(wordBookRepositoryProvider);
    std::exception_ptr failure;
    try {
        auto sending = sendWordMark(*repository, flag == ReviewWordFlag::collect ? WordMark::collect : WordMark::master,
                                    !wasSet, wordId);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    // The notifier may have been disposed during the request; then there is no state left to
    // correct and no message is shown.
    if (!mounted())
        co_return;
    running = false;
    if (!failure)
        co_return;
    core::AppLog::debug(QStringLiteral("ReviewFastLearningController.toggleFlag 失败: ") + core::errorText(failure));
    // Patches the latest state by word id, because the user may be on another card by now.
    // Restoring the copy from before the request would also undo that move.
    if (auto latest = current()) {
        patchFastCardFlag(*latest, flag, wordId, before, std::optional<qint64>(value));
        assign(std::move(*latest));
    }
    core::toastUnlessNotified(failure);
}

void ReviewFastLearningController::toggleDetailSentenceMode()
{
    auto shown = current();
    // Switching makes sense only for a detail whose type is both; for the others the mode stays as
    // it was loaded.
    if (!shown || !shown->detailState || shown->detailState->sentencesTypeShow != WordSentencesShowType::both)
        return;
    shown->detailState->isSentenceMode = !shown->detailState->isSentenceMode;
    assign(std::move(*shown));
}

void ReviewFastLearningController::selectDetailStudyMode(StudyMode mode)
{
    auto shown = current();
    if (!shown || !shown->detailState)
        return;
    shown->detailState->studyMode = mode;
    assign(std::move(*shown));
}

} // namespace movra::features::wordbook::deep_review

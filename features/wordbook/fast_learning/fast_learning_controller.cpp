/*
 * Runs a fast-learning session over a list of cards: build() loads the list and starts the study
 * clock, an answer either opens the card's detail or moves on, and complete() stores the result.
 * Each change takes a copy of the state from currentValue(), edits it and publishes it with
 * assign(); after a wait the state is read again, so that changes made meanwhile are kept.
 * detailGate_ keeps late detail replies off other cards. Learned words go to the progress service,
 * which is flushed on request and when the session is disposed.
 */
#include "features/wordbook/fast_learning/fast_learning_controller.h"

#include "features/wordbook/fast_learning/fast_card_flags.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/repositories/word_mark.h"
#include "features/wordbook/shared/scene_book.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <algorithm>
#include <utility>

// Hashes the location the params write, so params with the same location share a hash. A field
// that takes part in equality but not in the location costs only collisions.
std::size_t std::hash<movra::router::FastLearningParams>::operator()(
    const movra::router::FastLearningParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::FastLearningParams::path()));
}

namespace movra::features::wordbook::fast_learning {

namespace {

// The sign is checked before the cast, since -1 as an unsigned size would be a huge number.
bool indexIn(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

qint64 wordIdOf(const std::optional<FastQuestionsBean> &card)
{
    return card ? card->wordBasicId.value_or(0) : 0;
}

// The review day as a whole number, 0 when it is none.
qint64 studyDayOf(const QString &reviewDay)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 7 " gives 7, while "3d" fails and gives 0.
    const qint64 day = reviewDay.trimmed().toLongLong(&ok);
    return ok ? day : 0;
}

} // namespace

FastLearningController::FastLearningController(router::FastLearningParams params) : params_(std::move(params)) {}

FastLearningController::~FastLearningController() { stopClock(); }

QCoro::Task<FastLearningState> FastLearningController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    progress_ = ref().read(learningProgressServiceProvider);
    const auto repository = repository_;
    // The loader's callback holds its own copy of the repository pointer and not `this`, so it
    // does not depend on the controller.
    loader_ = std::make_shared<FastLearningLoader>([repository] { return repository; });
    const FastLearningSettings settings = FastLearningLoader::loadSettings();

    FastLearningState state;
    state.selectType = static_cast<qint64>(params_.selectType);
    state.bookId = sceneBookIdOf(params_.selectType, params_.bookId, params_.selfBookId);
    state.bookType = params_.bookType;
    state.wordsType = params_.wordsType;
    state.courseId = params_.courseId;
    state.selfBookId = params_.selfBookId;
    state.unitId = params_.unitId;
    state.reviewDay = params_.reviewDay;
    state.frequencyNumType = params_.frequencyNumType;
    state.frequencyType = params_.frequencyType;
    state.initWordsBasicId = params_.initWordsBasicId;
    // The start index comes from the route before the list is loaded, which is why the methods
    // below check the cursor against the list before using it.
    state.cursor = shared::IndexCursor{static_cast<int>(params_.index)};
    state.showImage = settings.showImage;
    state.showVideo = settings.showVideo;

    // The study time belongs to one build: building again starts it from zero.
    studySeconds_ = 0;
    startClock();
    // refresh() can run build() again on the same controller; the flag keeps the cleanup, and with
    // it the final flush, from being registered twice.
    if (!disposeCleanupRegistered_) {
        disposeCleanupRegistered_ = true;
        const auto progress = progress_;
        ref().onDispose([this, progress] {
            stopClock();
            // Followed after the session is gone and waited for at quit; a
            // refused send stays with the service.
            if (progress)
                WordLearningProgressFlushes::track(progress->flush());
        });
    }
    const auto loader = loader_;
    return loader->loadList(std::move(state));
}

QCoro::Task<void> FastLearningController::refresh()
{
    auto self = retain();
    // A detail request still running belongs to the old list and must not write into the new one.
    detailGate_.invalidate();
    const auto current = currentValue();
    // With no value to reload from, for example after a failed first load, the whole build runs
    // again and its failure becomes the provider's error state.
    if (!current) {
        if (!mounted())
            co_return;
        setState(platform::AsyncValue<FastLearningState>::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(platform::AsyncValue<FastLearningState>::error(std::current_exception()));
        }
        co_return;
    }
    // With a value, the reload starts from the current state, so the cards shown stay in place
    // with `loading` set until the loader answers.
    FastLearningState reloading = *current;
    reloading.loading = true;
    reloading.errorMessage.reset();
    assign(reloading);
    // The local copy keeps the loader alive over the wait, whatever happens to loader_ meanwhile.
    const auto loader = loader_;
    auto loading = loader->loadList(std::move(reloading));
    auto loaded = co_await std::move(loading);
    if (mounted())
        assign(std::move(loaded));
}

// True means that the last card was answered with something other than 1 and the session can be
// completed. False covers the rest: a detail was opened, the next card is shown, or the tap was
// not accepted.
QCoro::Task<bool> FastLearningController::handleLearning(qint64 isKnow)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || current->list.empty() || !indexIn(current->cursor.index, current->list.size()))
        co_return false;
    const qint64 now = platform::Clock::instance().monotonicMs();
    // Drops a second tap that comes too soon, which would otherwise answer the next card unseen. A
    // dropped tap does not move lastLearningTapAt_, so quick tapping can't extend the wait.
    if (lastLearningTapAt_ && now - *lastLearningTapAt_ < kAnswerGuardMs)
        co_return false;
    lastLearningTapAt_ = now;

    const FastLearningState before = *current;
    FastLearningState working = *current;
    const auto index = static_cast<std::size_t>(working.cursor.index);
    FastQuestionsBean answered = working.list[index].copyWith({.isknow = isKnow});
    // The list entry and selectWordObject are separate copies of one card, so both must be changed
    // together.
    working.list[index] = answered;
    working.selectWordObject = answered;
    const qint64 wordId = answered.wordBasicId.value_or(0);
    if (wordId != 0) {
        auto &pending = working.learnedOrReviewedWordIdList;
        // Each id is kept once in the pending list, but progress is recorded on every accepted
        // answer, also when the word comes up again.
        if (std::find(pending.begin(), pending.end(), wordId) == pending.end())
            pending.push_back(wordId);
        recordProgress(before, wordId);
    }

    if (isKnow == 1) {
        working.learningType = FastLearningType::detail;
        working.isKnow = 1;
        working.loadingDetail = true;
        working.errorMessage.reset();
        // Must be published before loadDetail(), which reads the current state and accepts its
        // reply only while learningType is detail.
        assign(std::move(working));
        auto loading = loadDetail();
        co_await std::move(loading);
        co_return false;
    }
    // The cursor stays on the last card; complete() adds that card's id itself.
    if (working.isLast()) {
        working.isKnow = isKnow;
        assign(std::move(working));
        co_return true;
    }
    goNext(std::move(working), isKnow);
    co_return false;
}

// Changes the answer of the current card to 3 and stays on it. The result tells whether it is the
// last card; if not, handleNext() moves on and carries the 3 along.
bool FastLearningController::handleMisremember()
{
    auto current = currentValue();
    if (!current || current->list.empty() || !indexIn(current->cursor.index, current->list.size()))
        return false;
    const auto index = static_cast<std::size_t>(current->cursor.index);
    FastQuestionsBean marked = current->list[index].copyWith({.isknow = 3});
    current->list[index] = marked;
    current->selectWordObject = marked;
    current->isKnow = 3;
    const bool last = current->isLast();
    assign(std::move(*current));
    return last;
}

void FastLearningController::handleNext()
{
    auto current = currentValue();
    if (!current || current->list.empty() || current->isLast())
        return;
    const qint64 isKnow = current->isKnow;
    goNext(std::move(*current), isKnow);
}

void FastLearningController::goNext(FastLearningState state, qint64 isKnow)
{
    // The detail of the card being left may still be loading; its reply must not land on the next
    // one.
    detailGate_.invalidate();
    const int index = state.cursor.index;
    // Records the card being left, not the one coming up. Going back and passing a card again adds
    // its id twice, which complete() evens out.
    if (indexIn(index, state.leftNavList.size()))
        state.wordsList.push_back(state.leftNavList[static_cast<std::size_t>(index)].navWordId);
    const int next = index + 1;
    state.cursor = state.cursor.next();
    state.selectWordObject = indexIn(next, state.list.size())
                                 ? std::optional<FastQuestionsBean>(state.list[static_cast<std::size_t>(next)])
                                 : std::nullopt;
    state.learningType = FastLearningType::recognize;
    state.isKnow = isKnow;
    state.loadingDetail = false;
    state.detailState.reset();
    state.errorMessage.reset();
    assign(std::move(state));
}

// Jumps to a chosen card and shows it unopened, closing the side list. The card being left is not
// added to wordsList, and answers already in the list stay. An index outside the list is ignored.
void FastLearningController::toCurrentWord(int index)
{
    auto current = currentValue();
    if (!current || !indexIn(index, current->list.size()))
        return;
    detailGate_.invalidate();
    current->cursor = current->cursor.select(index);
    current->selectWordObject = current->list[static_cast<std::size_t>(index)];
    current->learningType = FastLearningType::recognize;
    current->isKnow = 1;
    current->leftPopupShow = false;
    current->loadingDetail = false;
    current->detailState.reset();
    current->errorMessage.reset();
    assign(std::move(*current));
}

void FastLearningController::setLeftPopupShow(bool open)
{
    auto current = currentValue();
    if (!current || current->leftPopupShow == open)
        return;
    current->leftPopupShow = open;
    assign(std::move(*current));
}

QCoro::Task<void> FastLearningController::loadDetail()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !current->selectWordObject)
        co_return;
    // The token, index and word id are taken before the wait; together they tell afterwards
    // whether the reply still fits what is shown.
    const auto token = detailGate_.begin();
    const int index = current->cursor.index;
    const qint64 wordId = wordIdOf(current->selectWordObject);
    const auto loader = loader_;
    std::exception_ptr failure;
    std::optional<WordLearningState> detail;
    try {
        auto loading = loader->loadDetailState(*current);
        detail = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        core::AppLog::debug(QStringLiteral("FastLearningController._loadDetail 失败: ") + core::errorText(failure)
                            + u'\n' + core::errorTypeName(failure));
    }
    // Works on the latest state and not on the one the request began with, so that a mark toggled
    // during the wait is not undone.
    auto latest = currentDetailRequestState(index, token, wordId);
    if (!latest)
        co_return;
    latest->loadingDetail = false;
    if (failure)
        latest->errorMessage = core::userFacingErrorMessage(failure);
    else
        latest->detailState = std::move(detail);
    assign(std::move(*latest));
}

// A copy of the state if the detail reply may still be applied, otherwise none. The token alone is
// not enough: the detail must still be open, at the same index and on the same word.
std::optional<FastLearningState> FastLearningController::currentDetailRequestState(int index,
                                                                                   platform::RequestGate::Token token,
                                                                                   qint64 wordId) const
{
    if (!isActive(detailGate_, token))
        return std::nullopt;
    auto current = currentValue();
    if (!current || current->learningType != FastLearningType::detail || current->cursor.index != index
        || wordIdOf(current->selectWordObject) != wordId)
        return std::nullopt;
    return current;
}

QCoro::Task<void> FastLearningController::retryDetail()
{
    auto self = retain();
    auto current = currentValue();
    // Only an open detail that is not loading can be retried, so repeated taps start one request.
    if (!current || current->loadingDetail || !current->selectWordObject
        || current->learningType != FastLearningType::detail)
        co_return;
    current->loadingDetail = true;
    current->errorMessage.reset();
    assign(std::move(*current));
    auto loading = loadDetail();
    co_await std::move(loading);
}

void FastLearningController::toggleDetailSentenceMode()
{
    auto current = currentValue();
    // Switching makes sense only when both kinds of sentences are there; otherwise the mode stays
    // as it is.
    if (!current || !current->detailState || current->detailState->sentencesTypeShow != WordSentencesShowType::both)
        return;
    current->detailState->isSentenceMode = !current->detailState->isSentenceMode;
    assign(std::move(*current));
}

void FastLearningController::selectDetailStudyMode(StudyMode mode)
{
    auto current = currentValue();
    if (!current || !current->detailState)
        return;
    current->detailState->studyMode = mode;
    assign(std::move(*current));
}

void FastLearningController::recordProgress(const FastLearningState &state, qint64 wordId) const
{
    if (!progress_)
        return;
    // The source decides which record is made: reviews carry the book and the study day, plan
    // learning the book and its type, and any source but these three counts as plain learning by
    // word id alone.
    const auto source = router::fastSelectTypeFromValue(state.selectType);
    if (source == router::FastSelectType::review) {
        progress_->recordReview(wordId, ReviewScope{state.bookId, false, studyDayOf(state.reviewDay)});
    } else if (source == router::FastSelectType::planReview) {
        progress_->recordPlanReview(wordId, state.bookType, ReviewScope{state.bookId, true, studyDayOf(state.reviewDay)});
    } else if (source == router::FastSelectType::plan) {
        progress_->recordPlanLearned(wordId, state.bookId, state.bookType);
    } else {
        progress_->recordLearned(wordId);
    }
}

std::optional<router::CompleteExerciseParams> FastLearningController::buildCompleteRoute() const
{
    const auto current = currentValue();
    if (!current || current->list.empty())
        return std::nullopt;
    router::CompleteExerciseParams summary;
    summary.selectType = current->selectType;
    // For a pupil's own book its id travels in bookId: with selfBookId 42 and bookId 7 the route
    // gets 42. selfBookId itself is sent as 0.
    const bool ownBook = current->selectType == static_cast<qint64>(router::FastSelectType::selfBook)
                         && current->selfBookId != 0;
    summary.bookId = ownBook ? current->selfBookId : current->bookId;
    summary.bookType = current->bookType;
    summary.courseId = current->courseId;
    summary.unitId = current->unitId;
    summary.wordsType = current->wordsType;
    summary.reviewDay = current->reviewDay;
    summary.frequencyNumType = current->frequencyNumType;
    summary.frequencyType = current->frequencyType;
    summary.selfBookId = 0;
    summary.navType = router::WordbookEntrySource::modal;
    summary.showKnow = 1;
    summary.times = timesTextOf(studySeconds_);
    return summary;
}

// Minutes are not split into hours and both parts have at least two digits: 75 gives "01:15", 3605
// gives "60:05".
QString FastLearningController::timesTextOf(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

QCoro::Task<bool> FastLearningController::complete()
{
    auto self = retain();
    auto current = currentValue();
    if (!current || current->list.empty())
        co_return false;
    std::vector<qint64> ids;
    // Keeps the first place of each id. With 5, 9, 5 passed and 7 on screen the result is 5, 9, 7.
    // Calling complete() again at the same card changes nothing, as 7 is already in.
    for (const qint64 id : current->wordsList) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    if (indexIn(current->cursor.index, current->leftNavList.size())) {
        const qint64 id = current->leftNavList[static_cast<std::size_t>(current->cursor.index)].navWordId;
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    current->wordsList = ids;
    const std::vector<FastQuestionsBean> cards = current->list;
    assign(std::move(*current));
    // The state keeps the cleaned ids even if saving fails, so the caller can try again after a
    // false.
    if (!FastLearningLoader::saveCompleteStorage(ids, cards)) {
        core::AppLog::warning(QStringLiteral("快速刷词结果保存失败"));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> FastLearningController::flushPendingReport()
{
    auto self = retain();
    const auto progress = progress_;
    if (!progress)
        co_return true;
    auto sending = progress->flush();
    const bool sent = co_await std::move(sending);
    // After a refused send the pending ids stay in the state. Without a progress service there is
    // nothing to send, which counts as done.
    if (!sent)
        co_return false;
    auto current = currentValue();
    if (current && !current->learnedOrReviewedWordIdList.empty()) {
        current->learnedOrReviewedWordIdList.clear();
        assign(std::move(*current));
    }
    co_return true;
}

QCoro::Task<void> FastLearningController::toggleCollect() { return toggleWordFlag(FastWordFlag::collect); }

QCoro::Task<void> FastLearningController::toggleMaster() { return toggleWordFlag(FastWordFlag::master); }

QCoro::Task<void> FastLearningController::toggleWordFlag(FastWordFlag flag)
{
    auto self = retain();
    auto current = currentValue();
    // Each mark has its own guard: a second tap on collect is ignored until the first reply, while
    // master can still be toggled. The reference stays valid over the wait because `self` holds
    // the controller.
    bool &running = flag == FastWordFlag::collect ? collecting_ : mastering_;
    if (!current || !current->selectWordObject || running)
        co_return;
    const qint64 wordId = current->selectWordObject->wordBasicId.value_or(0);
    const std::optional<qint64> before = fastCardFlag(*current->selectWordObject, flag);
    // A word without the flag is not marked.
    const bool wasSet = before.value_or(0) != 0;
    const qint64 value = wasSet ? 0 : 1;
    // The new mark shows at once, on each card with this word id, before the server has answered.
    patchFastCardFlag(*current, flag, wordId, value);
    assign(std::move(*current));

    running = true;
    const auto repository = repository_;
    std::exception_ptr failure;
    try {
        auto sending = sendWordMark(*repository, flag == FastWordFlag::collect ? WordMark::collect : WordMark::master,
                                    !wasSet, wordId);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!mounted())
        co_return;
    running = false;
    if (!failure)
        co_return;
    const QString operation = flag == FastWordFlag::collect ? QStringLiteral("toggleCollect")
                                                            : QStringLiteral("toggleMaster");
    core::AppLog::debug(QStringLiteral("FastLearningController.") + operation + QStringLiteral(" 失败: ")
                        + core::errorText(failure) + u'\n' + core::errorTypeName(failure));
    if (auto latest = currentValue()) {
        // Takes the change back only where the mark still reads the value set above, so a newer
        // one from a reload survives. The old value returns exactly: a card that had no mark gets
        // none again, not 0.
        patchFastCardFlag(*latest, flag, wordId, before, std::optional<qint64>(value));
        assign(std::move(*latest));
    }
    core::toastUnlessNotified(failure);
}

void FastLearningController::setShowImage(bool show)
{
    auto current = currentValue();
    if (!current || current->showImage == show)
        return;
    current->showImage = show;
    // The switch takes effect even if saving fails; persistSettings() only logs that.
    persistSettings(*current);
    assign(std::move(*current));
}

void FastLearningController::setShowVideo(qint64 value)
{
    // Only 1 and 2 are stored: 2 stays 2, and any other number, such as 0 or 5, becomes 1.
    const qint64 shown = value == 2 ? 2 : 1;
    auto current = currentValue();
    if (!current || current->showVideo == shown)
        return;
    current->showVideo = shown;
    persistSettings(*current);
    assign(std::move(*current));
}

void FastLearningController::persistSettings(const FastLearningState &state) const
{
    try {
        if (!FastLearningLoader::saveSettings(FastLearningSettings{state.showImage, state.showVideo}))
            core::AppLog::warning(QStringLiteral("快速刷词设置保存失败"));
    } catch (...) {
        core::AppLog::error(QStringLiteral("快速刷词设置保存失败"), std::current_exception());
    }
}

// Gives a copy, so edits stay unseen until assign(). It is none once the controller is unmounted
// or while there is no value, and the callers leave early then.
std::optional<FastLearningState> FastLearningController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const FastLearningState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void FastLearningController::assign(FastLearningState next)
{
    setState(platform::AsyncValue<FastLearningState>::data(std::move(next)));
}

void FastLearningController::startClock()
{
    // Stopping first keeps at most one timer running, also when build() runs again.
    stopClock();
    clockOwner_ = &platform::Clock::instance();
    // The callback holds the controller weakly; a strong hold, renewed with each tick, would keep
    // it from ever being freed.
    std::weak_ptr<void> alive = retain();
    studyTimer_ = clockOwner_->startTimer(kTick, [this, alive] {
        if (const auto self = alive.lock()) {
            // This timer has fired, so its id is cleared before tick() starts the next; otherwise
            // startClock() would try to stop a spent id.
            studyTimer_ = 0;
            tick();
        }
    });
}

void FastLearningController::stopClock()
{
    // Stops the timer on the clock that started it, which need not be the one Clock::instance()
    // gives now.
    if (studyTimer_ != 0)
        platform::Clock::stopTimerOn(clockOwner_, studyTimer_);
    studyTimer_ = 0;
}

void FastLearningController::tick()
{
    if (!mounted())
        return;
    // Each timer runs once, so the next is started first, also while cards load; a tick without
    // counting must not end the chain.
    startClock();
    // Counts only while cards are shown, not while they load.
    const FastLearningState *value = state().valueOrNull();
    if (value && !state().isLoading() && !value->loading)
        studySeconds_ += 1;
}

} // namespace movra::features::wordbook::fast_learning

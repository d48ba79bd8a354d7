/*
 * Loads the word-learning state, switches words and hands the pupil's progress to the progress
 * service. The cursor in wordSelection_ drives the switching: a move reaches onCursorChanged,
 * which loads that tab's word, while the controller's own moves are made under ignoreCursor_ and
 * load nothing. Changed states go through assign, which records new progress and then publishes.
 * Coroutines that change the state check after their waits that the controller is still mounted,
 * or that their switch is still the current one, since the page may have closed or another word
 * been chosen.
 */
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"

#include "features/wordbook/word_learning/data/word_learning_state_composer.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/config/parental_control_storage.h"
#include "platform/async/async.h"

#include <QMetaObject>

#include <algorithm>

// Params that compare equal must give the same location, or lookups in hashed containers would
// miss them.
std::size_t std::hash<movra::router::WordLearningParams>::operator()(
    const movra::router::WordLearningParams &params) const noexcept
{
    return qHash(params.toLocation());
}

namespace movra::features::wordbook {

namespace {

const QString kWordLearningFirstLoadFallback = QStringLiteral("加载失败");
const QString kWordLearningSwitchFallback = QStringLiteral("获取单词详情失败");
const QString kWordLearningEmptyDetail = QStringLiteral("单词详情为空");

int wordLearningClampedTab(qint64 wanted, std::size_t tabCount)
{
    if (tabCount == 0)
        return 0;
    // With 5 tabs, a wanted index of 9 gives 4 and -2 gives 0.
    return static_cast<int>(std::clamp<qint64>(wanted, 0, static_cast<qint64>(tabCount) - 1));
}

// Awaits the refresh for at most the limit; it never fails by itself.
QCoro::Task<void> wordLearningParentalRefresh(std::shared_ptr<ParentalControlSyncService> service)
{
    if (!service)
        co_return;
    try {
        auto refreshing = service->refresh();
        co_await platform::withTimeout(std::move(refreshing),
                                       platform::Millis(WordLearningController::kParentalRefreshLimitMs));
    } catch (...) {
    }
}

} // namespace

WordLearningController::WordLearningController(WordLearningParams params)
    : params_(std::move(params)), wordSelection_(std::make_unique<shared::SingleLevelSelectionController>())
{
    // The selection object is both sender and context and belongs to this controller, so the
    // connection ends with it and the captured pointer is not used afterwards.
    QObject::connect(wordSelection_.get(), &shared::SingleLevelSelectionController::changed, wordSelection_.get(),
                     [this] { onCursorChanged(); });
}

WordLearningController::~WordLearningController() = default;

QCoro::Task<WordLearningState> WordLearningController::build()
{
    progress_ = ref().read(learningProgressServiceProvider);
    // Cursor moves stay ignored until the first load has placed the cursor on its word.
    ignoreCursor_ = true;
    loader_ = std::make_shared<WordLearningLoader>(ref().watch(wordBookRepositoryProvider));
    parentalSync_ = ref().read(parentalControlSyncServiceProvider);
    audioType_ = ref().watch(wordAudioTypeControllerProvider);
    return firstLoad();
}

QCoro::Task<WordLearningState> WordLearningController::firstLoad()
{
    // Keeps the controller alive across the waits, even if its owner lets go of it meanwhile. The
    // other coroutines do the same.
    auto self = retain();
    ignoreCursor_ = true;
    auto refreshing = wordLearningParentalRefresh(parentalSync_);
    co_await std::move(refreshing);
    // Read only after the refresh has ended or run out of time, so that a learn mode stored by
    // then is the one used.
    const WordLearningState initial(audioType_, core::ParentalControlStorage::learnMode());
    if (!mounted())
        co_return initial;
    // A prefill is shown only if it is for the word the route asks for. The page then has content
    // without waiting for the tabs and the detail, which completePrefill fetches afterwards.
    if (const auto prefill = wordLearningPrefillOf(params_);
        prefill && prefill->word.autoId == params_.wordsBasicId) {
        WordLearningState shown = applyPrefill(initial, *prefill);
        // Completes after this build has handed its state over.
        QMetaObject::invokeMethod(
            wordSelection_.get(),
            [this, weak = std::weak_ptr<void>(self)] {
                // The queued call holds only a weak pointer: it does not keep the controller of a
                // closed page alive, and does nothing once that is gone.
                if (auto alive = weak.lock())
                    completePrefill();
            },
            Qt::QueuedConnection);
        co_return shown;
    }
    auto loading = initialLoad(initial, params_.wordsBasicId);
    WordLearningState loaded = co_await std::move(loading);
    // The first word shown counts as shown, also when nothing else changes.
    if (mounted())
        recordProgress(loaded);
    co_return loaded;
}

QCoro::Task<WordLearningState> WordLearningController::initialLoad(WordLearningState state, qint64 wordId)
{
    auto self = retain();
    const auto loader = loader_;
    try {
        auto fetchingTabs = loader->fetchTabs(params_);
        const std::vector<WordTabBean> tabs = co_await std::move(fetchingTabs);
        if (!mounted())
            co_return state;
        // Sets only the number of tabs; which one to select is known once the detail has come.
        moveCursorQuietly(static_cast<int>(tabs.size()), std::nullopt);
        auto fetchingDetail = loadDetail(wordId);
        const WordLearningDetail detail = co_await std::move(fetchingDetail);
        if (!mounted())
            co_return state;
        // A detail without a topListIndex selects the first tab.
        const qint64 wanted = detail.selectWordObject ? detail.selectWordObject->topListIndex.value_or(0) : 0;
        const int tab = wordLearningClampedTab(wanted, tabs.size());
        wordSelection_->select(tab);
        // From here on a cursor move loads a word. A load that throws never gets here, so the
        // cursor stays ignored until a later load succeeds.
        ignoreCursor_ = false;
        if (auto next = WordLearningStateComposer::composeDetail(state, detail, tabs)) {
            // The first detail has revision 1; each switch that finishes adds one, so a changed
            // revision means that the content was loaded anew.
            next->contentRevision = 1;
            co_return *next;
        }
        WordLearningState empty = state;
        // The tabs are kept although the detail is empty, so the pupil can still move to another
        // word.
        empty.tabsList = tabs;
        empty.errorMessage = kWordLearningEmptyDetail;
        co_return empty;
    } catch (...) {
        // A failed load becomes an ordinary state with a message, not an exception, so the build
        // itself still succeeds.
        WordLearningState failed = state;
        failed.errorMessage = WordLearningLoader::errorMessage(std::current_exception(), kWordLearningFirstLoadFallback);
        co_return failed;
    }
}

WordLearningState WordLearningController::applyPrefill(WordLearningState state, const WordLearningPrefill &prefill)
{
    WordLearningState shown = WordLearningStateComposer::composePrefill(state, prefill);
    syncingSelection_ = true;
    ignoreCursor_ = true;
    wordSelection_->setLength(static_cast<int>(shown.tabsList.size()));
    wordSelection_->select(wordLearningClampedTab(prefill.tabsIndex, shown.tabsList.size()));
    syncingSelection_ = false;
    // Words can be switched as soon as the prefill is shown, before the full detail is there.
    ignoreCursor_ = false;
    return shown;
}

QCoro::Task<void> WordLearningController::completePrefill()
{
    auto self = retain();
    const auto loader = loader_;
    const int remembered = wordSelection_->index();
    try {
        auto fetchingTabs = loader->fetchTabs(params_);
        const std::vector<WordTabBean> tabs = co_await std::move(fetchingTabs);
        if (!mounted())
            co_return;
        auto fetchingDetail = loadDetail(params_.wordsBasicId);
        const WordLearningDetail detail = co_await std::move(fetchingDetail);
        if (!mounted())
            co_return;
        const auto current = currentValue();
        // The detail belongs to the route's word. If the pupil has moved to another tab during the
        // waits, applying it would put that word back over the one chosen.
        if (!current || wordSelection_->index() != remembered)
            co_return;
        std::optional<qint64> wanted;
        if (detail.selectWordObject)
            wanted = detail.selectWordObject->topListIndex;
        quietCursorSync(remembered, tabs, wanted);
        if (auto next = WordLearningStateComposer::composeDetail(*current, detail, tabs))
            assign(std::move(*next));
    } catch (...) {
        // The prefilled state stays.
    }
}

void WordLearningController::quietCursorSync(int fallbackIndex, const std::vector<WordTabBean> &tabs,
                                             std::optional<qint64> wanted)
{
    // The detail's index comes first, then the remembered one, and both are clamped to the new
    // list: with 3 tabs, no wanted index and a fallback of 4, the target is 2.
    const int target = tabs.empty() ? 0 : wordLearningClampedTab(wanted.value_or(fallbackIndex), tabs.size());
    const int length = static_cast<int>(tabs.size());
    if (wordSelection_->length() == length && wordSelection_->index() == target)
        return;
    syncingSelection_ = true;
    moveCursorQuietly(length, target);
    syncingSelection_ = false;
}

void WordLearningController::moveCursorQuietly(std::optional<int> length, std::optional<int> index)
{
    // The former value is restored rather than set to false, because initialLoad calls this while
    // the cursor is ignored and needs it to stay so until its detail has come.
    const bool wasIgnoring = std::exchange(ignoreCursor_, true);
    if (length)
        wordSelection_->setLength(*length);
    if (index)
        wordSelection_->select(*index);
    ignoreCursor_ = wasIgnoring;
}

QCoro::Task<WordLearningDetail> WordLearningController::loadDetail(qint64 wordId) const
{
    const auto &p = params_;
    return loader_->fetchWordDetail(p.bookId, p.bookType, p.courseId, p.type, p.frequencyNumType, p.frequencyType,
                                    p.studyDay, p.unitId, wordId, p.wordsType);
}

void WordLearningController::onCursorChanged()
{
    if (ignoreCursor_ || !mounted())
        return;
    const auto current = currentValue();
    const int index = wordSelection_->index();
    // switchWord uses the index on tabsList without a check of its own, so one out of range must
    // stop here.
    if (!current || index < 0 || index >= static_cast<int>(current->tabsList.size()))
        return;
    // Not awaited. A QCoro task starts at once, so the switching state is assigned before this
    // call returns, and the retained reference keeps the rest of the work alive.
    switchWord(index);
}

QCoro::Task<void> WordLearningController::switchWord(int index)
{
    auto self = retain();
    // Each switch takes a new generation. When the pupil moves on before a reply comes, the older
    // switch finds itself no longer active and drops its result.
    const auto generation = gate_.begin();
    const auto current = currentValue();
    if (!current)
        co_return;
    const qint64 previousRevision = current->contentRevision;
    const qint64 wordId = current->tabsList[static_cast<std::size_t>(index)].wordsBasicId.value_or(0);
    WordLearningState switching = *current;
    switching.isSwitchingWord = true;
    switching.errorMessage.reset();
    assign(std::move(switching));
    // Publishing the state may run listeners that move the cursor again or close the page, so the
    // check comes before the request is sent.
    if (!isActive(gate_, generation))
        co_return;
    std::optional<WordLearningDetail> detail;
    std::exception_ptr failure;
    try {
        auto loading = loadDetail(wordId);
        detail = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isActive(gate_, generation))
        co_return;
    const auto latest = currentValue();
    if (!latest)
        co_return;
    // Built on the latest state, not on the copy from before the wait, so that a study mode, a
    // flag or a wrong word changed meanwhile is kept.
    WordLearningState result = *latest;
    if (failure) {
        // After a failed load the state keeps the previous word next to the message, though the
        // cursor has already moved.
        result.errorMessage = WordLearningLoader::errorMessage(failure, kWordLearningSwitchFallback);
    } else if (auto composed = WordLearningStateComposer::composeDetail(*latest, *detail, latest->tabsList)) {
        result = std::move(*composed);
    } else {
        result.errorMessage = kWordLearningEmptyDetail;
    }
    result.isSwitchingWord = false;
    // Raised after a failure too. Overtaken switches never get here, so three quick moves from
    // revision 3 end in revision 4.
    result.contentRevision = previousRevision + 1;
    assign(std::move(result));
}

std::optional<WordLearningState> WordLearningController::currentValue() const
{
    // Only settled data counts: a loading or failed state gives nothing, and so does a
    // std::logic_error from the read. Callers take that as a reason to do nothing.
    try {
        const State &current = state();
        if (current.hasValue() && !current.isLoading() && !current.hasError())
            return current.value();
    } catch (const std::logic_error &) {
    }
    return std::nullopt;
}

void WordLearningController::assign(WordLearningState next)
{
    if (!mounted())
        return;
    // Recorded before the state is published, so a listener that flushes in answer to the change
    // finds the new progress already handed over.
    recordProgress(next);
    setState(State::data(std::move(next)));
}

std::optional<ReviewScope> WordLearningController::reviewScope() const
{
    switch (params_.type) {
    case WordLearningType::review:
        // The flag sets a plan review apart from a plain review of the same book and day.
        return ReviewScope{params_.bookId, false, params_.studyDay};
    case WordLearningType::planReview:
        return ReviewScope{params_.bookId, true, params_.studyDay};
    default:
        return std::nullopt;
    }
}

// Hands over only the ids that the previous state did not have: after {4, 5}, a list of {4, 5, 9}
// records 9 alone. Ids of 0 or less stand for no word and are skipped.
void WordLearningController::recordProgress(const WordLearningState &next)
{
    if (progress_) {
        const auto scope = reviewScope();
        for (const qint64 id : next.learnedWordIdList) {
            if (id <= 0 || handedLearned_.contains(id))
                continue;
            switch (params_.type) {
            case WordLearningType::plan:
                progress_->recordPlanLearned(id, params_.bookId, params_.bookType);
                break;
            case WordLearningType::review:
                // The scope has a value here, since reviewScope gives one for review and
                // planReview.
                progress_->recordReview(id, *scope, params_.studyDay);
                break;
            case WordLearningType::planReview:
                progress_->recordPlanReview(id, params_.bookType, *scope);
                break;
            default:
                progress_->recordLearned(id);
                break;
            }
        }
        for (const qint64 id : next.errorWordsList) {
            if (id > 0 && !handedWrong_.contains(id))
                progress_->recordWrong(id, scope);
        }
    }
    // The sets are replaced, not added to. Once a flush has emptied the lists the sets become
    // empty too, so a word learned again later is recorded again.
    handedLearned_ = {next.learnedWordIdList.begin(), next.learnedWordIdList.end()};
    handedWrong_ = {next.errorWordsList.begin(), next.errorWordsList.end()};
}

QCoro::Task<void> WordLearningController::retry()
{
    auto self = retain();
    if (!mounted())
        co_return;
    // From here until the load ends currentValue gives nothing, so edits and word switches have no
    // effect.
    setState(State::loading());
    auto building = firstLoad();
    try {
        WordLearningState next = co_await std::move(building);
        // firstLoad may have recorded these words already; the handed sets keep assign from
        // recording them a second time.
        if (mounted())
            assign(std::move(next));
    } catch (...) {
        if (mounted())
            setState(State::error(std::current_exception()));
    }
}

void WordLearningController::handleOverLeadning()
{
    const auto current = currentValue();
    // In the immediate mode finishing the steps changes nothing here.
    if (!current || current->learnMode() != core::StudyLearnMode::afterSteps)
        return;
    WordLearningState next = WordLearningStateComposer::withCurrentWordLearned(*current);
    // A word that was already learned leaves the state equal, and nothing is published.
    if (next != *current)
        assign(std::move(next));
}

void WordLearningController::addErrorWord()
{
    const auto current = currentValue();
    if (!current)
        return;
    const qint64 id = current->selectedWordId();
    const auto &wrong = current->errorWordsList;
    // Repeated mistakes on one word add a single entry until a flush clears the list.
    if (id <= 0 || std::find(wrong.begin(), wrong.end(), id) != wrong.end())
        return;
    WordLearningState next = *current;
    next.errorWordsList.push_back(id);
    assign(std::move(next));
}

QCoro::Task<bool> WordLearningController::saveLearnedAndErrorWords()
{
    auto self = retain();
    const auto progress = progress_;
    if (!progress)
        co_return false;
    auto flushing = progress->flush();
    const bool sent = co_await std::move(flushing);
    // If the sending failed, the lists stay as they are. If the page has closed, the result is
    // still returned but no state is touched.
    if (!sent || !mounted())
        co_return sent;
    if (auto current = currentValue()) {
        // An id added while the flush ran is cleared too, but its record is not lost: assign
        // handed it to the service when it was added.
        current->learnedWordIdList.clear();
        current->errorWordsList.clear();
        assign(std::move(*current));
    }
    co_return true;
}

QCoro::Task<void> WordLearningController::toggleCollect()
{
    return toggleFlag(FlagKind::collect);
}

QCoro::Task<void> WordLearningController::toggleMaster()
{
    return toggleFlag(FlagKind::master);
}

QCoro::Task<void> WordLearningController::toggleFlag(FlagKind kind)
{
    auto self = retain();
    const auto start = currentValue();
    // Without a selected word there is no id to send.
    if (!start || !start->selectWordObject)
        co_return;
    const qint64 id = start->selectedWordId();
    auto repository = ref().read(wordBookRepositoryProvider);
    if (kind == FlagKind::collect) {
        auto sending = start->isCollected ? repository->cancelCollectWord(id) : repository->addCollectWord(id);
        // The flag changes only after the request succeeds; an exception leaves the state as it
        // was and goes to the caller.
        co_await std::move(sending);
    } else {
        auto sending = start->isMastered ? repository->cancelMasterWordBasic(id) : repository->masterWordBasic(id);
        co_await std::move(sending);
    }
    if (!mounted())
        co_return;
    // A word switched meanwhile keeps its own state.
    auto latest = currentValue();
    if (!latest || latest->selectedWordId() != id)
        co_return;
    // Derived from the state the request was based on, not from the latest one: two quick taps on
    // an uncollected word both send an add and both end in collected, instead of the second
    // undoing the first.
    if (kind == FlagKind::collect)
        latest->isCollected = !start->isCollected;
    else
        latest->isMastered = !start->isMastered;
    assign(std::move(*latest));
}

void WordLearningController::toggleSentenceMode()
{
    auto current = currentValue();
    if (!current || current->sentencesTypeShow != WordSentencesShowType::both)
        return;
    current->isSentenceMode = !current->isSentenceMode;
    assign(std::move(*current));
}

void WordLearningController::selectStudyMode(StudyMode mode)
{
    auto current = currentValue();
    if (!current)
        return;
    current->studyMode = mode;
    assign(std::move(*current));
}

QCoro::Task<std::optional<shared::VoiceEvaluationBean>>
WordLearningController::evaluateWordAudio(QString recordingPath, QString word, qint64 wordId)
{
    auto self = retain();
    auto repository = ref().read(wordBookRepositoryProvider);
    // A failed request is not caught here and reaches the caller. The reply goes only to the
    // caller and leaves the state alone, so no mounted check follows.
    auto evaluating = repository->evaluateWordAudio(std::move(recordingPath), std::move(word), QString::number(wordId));
    auto reply = co_await std::move(evaluating);
    co_return std::optional<shared::VoiceEvaluationBean>(std::move(reply.data));
}

QCoro::Task<std::optional<shared::VoiceEvaluationBean>>
WordLearningController::evaluateSentenceAudio(QString recordingPath, QString sentence)
{
    auto self = retain();
    auto repository = ref().read(wordBookRepositoryProvider);
    auto evaluating = repository->evaluateSentenceAudio(std::move(recordingPath), std::move(sentence));
    auto reply = co_await std::move(evaluating);
    co_return std::optional<shared::VoiceEvaluationBean>(std::move(reply.data));
}

SingleWordSpellingParams WordLearningController::spellingParams(const WordLearningState &state) const
{
    SingleWordSpellingParams spelling;
    spelling.form = QStringLiteral("undefined");
    spelling.bookId = params_.bookId;
    spelling.courseId = params_.courseId;
    spelling.slsHome = 0;
    // Missing fields become empty strings or 0. Without a selected word these fields keep the
    // defaults of SingleWordSpellingParams.
    if (const auto &word = state.selectWordObject) {
        spelling.wordName = word->wordName.value_or(QString());
        spelling.wordVoiceEn = word->wordVoiceEn.value_or(QString());
        spelling.wordVoiceUs = word->wordVoiceUs.value_or(QString());
        spelling.wordsBasicId = word->autoId.value_or(0);
    }
    spelling.chinese = state.translations();
    return spelling;
}

void WordLearningController::reportDetailAnswer(qint64 revision, int answerType, qint64 wordId)
{
    // Accepts a report only for the content on show: one made at revision 3 that arrives at
    // revision 4, or while a switch is running, is dropped. The word id must match as well.
    const auto current = currentValue();
    if (!mounted() || !current || current->isSwitchingWord || revision != current->contentRevision ||
        wordId != current->selectedWordId())
        return;
    detailAnswers_.insert({revision, answerType});
}

} // namespace movra::features::wordbook

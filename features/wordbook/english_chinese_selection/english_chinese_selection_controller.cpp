/*
 * Runs the English-Chinese selection exercise: loads the words, judges answers, repeats missed
 * words once and hands wrong words to the progress service. Methods take a copy of the state from
 * currentValue(), change it and store it through assign(), which also passes the wrong-word ids to
 * wrongWords_. selectOption() queues missed words, next() appends them to the list after the last
 * word, and handleComplete() ends the exercise when none are queued. Wrong words reach the service
 * there or, failing that, at disposal. Coroutines hold the controller through retain() and check
 * mounted() after waiting before they touch the state.
 */
#include "features/wordbook/english_chinese_selection/english_chinese_selection_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/shared/scene_book.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "platform/async/async.h"

#include <QHash>

#include <algorithm>
#include <set>
#include <utility>

// Hashes the location text built from the parameters, so records that compare equal must also give
// the same location.
std::size_t std::hash<movra::router::EnglishChineseSelectionParams>::operator()(
    const movra::router::EnglishChineseSelectionParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::EnglishChineseSelectionParams::path()));
}

namespace movra::features::wordbook::english_chinese_selection {

namespace {

using Kind = EnglishChineseSelectionAnswerKind;

bool containsId(const std::vector<qint64> &ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The word id a mark key starts with, up to its first "_".
std::optional<qint64> keyWordId(const QString &key)
{
    bool ok = false;
    // "12_x" gives 12, a key without "_" is read whole, and a key that does not start with a
    // number gives nothing.
    const qint64 id = key.section(QLatin1Char('_'), 0, 0).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

// Removes a word's marks for whichever question type or option they were set, as only the leading
// id is compared. Keys without a readable id stay.
template<typename Map>
void eraseMarksOf(Map &marks, const std::set<qint64> &ids)
{
    std::erase_if(marks, [&](const auto &entry) {
        const auto id = keyWordId(entry.first);
        return id && ids.contains(*id);
    });
}

} // namespace

EnglishChineseSelectionController::EnglishChineseSelectionController(router::EnglishChineseSelectionParams params)
    : params_(std::move(params))
{
}

EnglishChineseSelectionController::~EnglishChineseSelectionController() { stopTimer(); }

// Also called by refresh() when there is no value, so the disposal hook and progress_ are set up
// only the first time. The timer is restarted on each call; startTimer() stops an earlier one.
QCoro::Task<EnglishChineseSelectionState> EnglishChineseSelectionController::build()
{
    if (!disposeRegistered_) {
        disposeRegistered_ = true;
        ref().onDispose([this] {
            stopTimer();
            handOverAtDisposal();
        });
        // Kept as a member so that the disposal hook can use the service without reading a
        // provider at that point.
        progress_ = ref().read(learningProgressServiceProvider);
    }
    repository_ = ref().read(wordBookRepositoryProvider);
    loader_ = std::make_shared<EnglishChineseSelectionLoader>(repository_);
    startTimer();

    const auto loader = loader_;
    return loader->initList(
        EnglishChineseSelectionState::initial(withSceneBook(params_), EnglishChineseSelectionLoader::loadOption()));
}

// Without a value this is a full rebuild that shows loading and stores a failure as the error.
// With one, the words stay visible under the loading flag and only the loaded parts are replaced,
// so answers, marks and the time run on.
QCoro::Task<void> EnglishChineseSelectionController::refresh()
{
    using Value = platform::AsyncValue<EnglishChineseSelectionState>;
    auto self = retain();
    const auto current = currentValue();
    if (!current) {
        // currentValue() is also empty when the controller is unmounted, so the two cases are told
        // apart here.
        if (!mounted())
            co_return;
        setState(Value::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(Value::error(std::current_exception()));
        }
        co_return;
    }
    EnglishChineseSelectionState reloading = *current;
    reloading.loading = true;
    reloading.errorMessage.reset();
    assign(reloading);
    // The local copy keeps the loader alive over the wait, even if build() replaces loader_.
    const auto loader = loader_;
    auto loading = loader->initList(std::move(reloading));
    auto loaded = co_await std::move(loading);
    if (!mounted())
        co_return;
    // What changed while the words loaded (time, option) is kept.
    if (auto latest = currentValue()) {
        latest->list = std::move(loaded.list);
        latest->originalList = std::move(loaded.originalList);
        latest->leftNavList = std::move(loaded.leftNavList);
        latest->currentIndex = loaded.currentIndex;
        latest->loading = false;
        latest->errorMessage = std::move(loaded.errorMessage);
        assign(std::move(*latest));
    }
}

// Counts from the next wrong answer on: ids already in wordsErrorList stay there when the setting
// is turned off.
void EnglishChineseSelectionController::setOption(const ChineseSelectionOption &option)
{
    auto current = currentValue();
    if (!current)
        return;
    current->option = option;
    assign(std::move(*current));
    EnglishChineseSelectionLoader::saveOption(option);
}

void EnglishChineseSelectionController::clearComplete()
{
    auto current = currentValue();
    if (!current)
        return;
    current->showComplete = false;
    assign(std::move(*current));
}

void EnglishChineseSelectionController::clearWordModal()
{
    auto current = currentValue();
    // Nothing is stored when no word is shown, which spares the listeners a change.
    if (!current || current->wordModalWord.isEmpty())
        return;
    current->wordModalWord.clear();
    assign(std::move(*current));
}

// Takes the solvedKey that selectOption() returned with a wrong answer. From then on a tap on the
// right option counts as a replay, not as an answer.
void EnglishChineseSelectionController::markSolved(const QString &solvedKey)
{
    auto current = currentValue();
    if (!current)
        return;
    current->solvedMap[solvedKey] = true;
    assign(std::move(*current));
}

// Judges a tap on the shown word's option. A first wrong tap on word 7 puts 7 in errorList, queues
// it for the retry round and marks the option 2. A right tap after that is marked 1 and answers
// correct, but 7 stays out of successList. Tapping an option that is already marked only opens the
// word modal and answers replay.
EnglishChineseSelectionAnswerResult EnglishChineseSelectionController::selectOption(int optionIndex)
{
    auto current = currentValue();
    const auto word = current ? current->currentObj() : std::nullopt;
    if (!word)
        return {};
    const std::vector<WordsExercisesResultBean> options = word->optionsList.value_or(std::vector<WordsExercisesResultBean>{});
    if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= options.size())
        return {};
    // The word and its options were copied out above, so the state can be moved from here.
    EnglishChineseSelectionState next = std::move(*current);
    const WordsExercisesResultBean &option = options[static_cast<std::size_t>(optionIndex)];
    const qint64 wordId = word->autoId.value_or(0);
    const bool isRight = option.rightFlg.value_or(false);
    const bool wasWrong = containsId(next.errorList, wordId);

    // errorList is not cleared when the retry round starts, so a word missed again there is not
    // queued a second time and the exercise can end.
    if (!wasWrong && !isRight) {
        next.errorList.push_back(wordId);
        next.errorRetryList.push_back(*word);
        if (next.option.wrong && !containsId(next.wordsErrorList, wordId))
            next.wordsErrorList.push_back(wordId);
        // The word may have been answered right before, for instance under another question type;
        // one miss takes it out of the successes.
        std::erase(next.successList, wordId);
    } else if (isRight && !wasWrong && !containsId(next.successList, wordId)) {
        next.successList.push_back(wordId);
    }

    const QString optionKey = kOptionKey(wordId, next.typeId, optionIndex);
    const QString solvedKey = kSolvedKey(wordId, next.typeId);
    const auto status = next.optionStatus.find(optionKey);
    const auto solved = next.solvedMap.find(solvedKey);
    // A stored status of 0 counts as not answered, just like a missing entry.
    const bool answered = status != next.optionStatus.end() && status->second != 0;
    const bool revealed = solved != next.solvedMap.end() && solved->second;
    if (!answered && !(isRight && revealed)) {
        next.optionStatus[optionKey] = isRight ? 1 : 2;
        assign(std::move(next));
        if (isRight)
            return {Kind::correct, std::nullopt, {}};
        return {Kind::wrong, option, solvedKey};
    }
    next.wordModalWord = option.name.value_or(QString());
    assign(std::move(next));
    return {Kind::replay, std::nullopt, {}};
}

// Takes the index unchecked: next(), previous() and toCurrentWord() check their bound before
// calling. The answer is false for the meaning question and true for the other types.
bool EnglishChineseSelectionController::moveTo(int index)
{
    auto current = currentValue();
    if (!current)
        return false;
    current->currentIndex = index;
    const bool sound = current->typeId != kMeaningQuestion;
    assign(std::move(*current));
    return sound;
}

// Moves on, opens the retry round or completes. With 10 words, index 9 and 2 queued words, the
// list grows to 12 and the index becomes 10, the first repeated word. On index 11 the queue is
// empty, so handleComplete() runs.
bool EnglishChineseSelectionController::next()
{
    auto current = currentValue();
    if (!current || current->list.empty())
        return false;
    const int last = static_cast<int>(current->list.size()) - 1;
    if (current->currentIndex < last)
        return moveTo(current->currentIndex + 1);
    if (current->errorRetryList.empty()) {
        handleComplete();
        return false;
    }
    EnglishChineseSelectionState next = std::move(*current);
    // Marks are keyed by word id, not by list position; left in place, they would make the
    // repeated entries look answered already.
    std::set<qint64> retryIds;
    for (const auto &word : next.errorRetryList)
        retryIds.insert(word.autoId.value_or(0));
    eraseMarksOf(next.optionStatus, retryIds);
    eraseMarksOf(next.solvedMap, retryIds);
    next.list.insert(next.list.end(), next.errorRetryList.begin(), next.errorRetryList.end());
    // Emptied once appended, or the next end of the list would add the same words again.
    next.errorRetryList.clear();
    next.currentIndex += 1;
    const bool sound = next.typeId != kMeaningQuestion;
    assign(std::move(next));
    return sound;
}

bool EnglishChineseSelectionController::previous()
{
    const auto current = currentValue();
    if (!current || current->currentIndex <= 0)
        return false;
    return moveTo(current->currentIndex - 1);
}

// True means that the index was valid and the move was made; moveTo()'s own answer is dropped.
bool EnglishChineseSelectionController::toCurrentWord(int index)
{
    const auto current = currentValue();
    if (!current || index < 0 || static_cast<std::size_t>(index) >= current->list.size())
        return false;
    moveTo(index);
    return true;
}

// Indexes 0 to 2 become type ids 1 to 3; others are refused. The current word stays, and since
// mark keys include the type id, each type has its own marks.
bool EnglishChineseSelectionController::subsectionChange(int typeIndex)
{
    auto current = currentValue();
    if (!current || typeIndex < 0 || typeIndex > 2)
        return false;
    current->typeIndex = typeIndex;
    current->typeId = typeIndex + 1;
    const bool sound = current->typeId != kMeaningQuestion;
    assign(std::move(*current));
    return sound;
}

// Saves the result, sends the wrong words and then shows the summary, whether or not the send
// succeeded. completing_ ignores further calls while the send is awaited.
QCoro::Task<void> EnglishChineseSelectionController::handleComplete()
{
    auto self = retain();
    auto current = currentValue();
    if (!current || completing_)
        co_return;
    completing_ = true;
    EnglishChineseSelectionLoader::saveExerciseResult(*current);
    // The summary asks for the words' marks at once: the wrong-word book
    // must hold them by then.
    const auto progress = progress_;
    // recordWrongWords() must stand first: behind flushedClean_ it could be skipped and new ids
    // would not reach the service. With no new ids, a flush is still made if the last one was not
    // accepted.
    if (progress && (recordWrongWords() || !flushedClean_)) {
        bool accepted = false;
        try {
            auto flushing = platform::withTimeout(progress->flush(), kCompleteFlushLimit);
            accepted = co_await std::move(flushing);
        } catch (...) {
            // Too slow or failed: the ids stay with the service.
        }
        if (!mounted())
            co_return;
        // Stays false after a timeout, an error or a refusal, which makes handOverAtDisposal()
        // flush again.
        flushedClean_ = accepted;
    }
    completing_ = false;
    if (auto latest = currentValue()) {
        latest->showComplete = true;
        assign(std::move(*latest));
    }
}

// Answers -1 when there is no current word, otherwise what the toggle returns.
QCoro::Task<int> EnglishChineseSelectionController::collectWordChange()
{
    auto self = retain();
    auto current = currentValue();
    const auto word = current ? current->currentObj() : std::nullopt;
    if (!word)
        co_return -1;
    const qint64 id = word->autoId.value_or(0);
    const std::optional<qint64> before = word->collectStatus;
    // Every entry of the word (the retry round repeats it) shows the mark.
    const auto mark = [this, id](std::optional<qint64> value) {
        // Reads the latest state, not the copy from before the request, so answers and time
        // changed meanwhile are not overwritten.
        auto latest = currentValue();
        if (!latest)
            return;
        for (auto &entry : latest->list) {
            if (entry.autoId.value_or(0) == id)
                entry.collectStatus = value;
        }
        assign(std::move(*latest));
    };
    // Both callbacks capture this; self above keeps the controller alive until the toggle has
    // ended.
    CollectWordToggle::Owner owner{QStringLiteral("EnglishChineseSelectionController"),
                                   [this] { return mounted(); }, mark};
    auto toggling = collectToggle_.toggle(repository_, id, before, std::move(owner));
    co_return co_await std::move(toggling);
}

// Returns a copy, so changes take effect only through assign(). Empty when unmounted, while
// loading without a value, or after an error without one.
std::optional<EnglishChineseSelectionState> EnglishChineseSelectionController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const EnglishChineseSelectionState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

// State values changed in this class must be stored here: a direct setState() would leave new
// wrong-word ids out of wrongWords_, from which recordWrongWords() takes them.
void EnglishChineseSelectionController::assign(EnglishChineseSelectionState next)
{
    wrongWords_.keep(next.wordsErrorList);
    setState(platform::AsyncValue<EnglishChineseSelectionState>::data(std::move(next)));
}

// Uses progress_ without a check, so callers test it first. The answer says whether there were new
// ids, which callers use to decide on a flush.
bool EnglishChineseSelectionController::recordWrongWords()
{
    const std::vector<qint64> ids = wrongWords_.takeUnhanded();
    for (const qint64 id : ids)
        progress_->recordWrong(id);
    return !ids.empty();
}

void EnglishChineseSelectionController::handOverAtDisposal()
{
    const auto progress = progress_;
    if (!progress)
        return;
    const bool recorded = recordWrongWords();
    // Nothing new and the last flush accepted: a further send would have nothing to add.
    if (!recorded && flushedClean_)
        return;
    // Followed after the exercise is gone, and waited for at quit; a refused
    // send stays with the service for its next flush.
    WordLearningProgressFlushes::track(progress->flush());
}

void EnglishChineseSelectionController::startTimer()
{
    stopTimer();
    // Held weakly, so a waiting timer does not keep the controller alive; the callback does
    // nothing once it is gone.
    std::weak_ptr<void> alive = retain();
    tickTimer_ = platform::Clock::instance().startTimer(kTick, [this, alive] {
        if (const auto self = alive.lock()) {
            // This timer has fired; clearing its id first keeps startTimer() in tick() from
            // stopping a timer that is already over.
            tickTimer_ = 0;
            tick();
        }
    });
}

// An id of 0 means that no timer is waiting, so repeated calls do no harm.
void EnglishChineseSelectionController::stopTimer()
{
    if (tickTimer_ != 0)
        platform::Clock::instance().stopTimer(tickTimer_);
    tickTimer_ = 0;
}

void EnglishChineseSelectionController::tick()
{
    if (!mounted())
        return;
    // Started again before the summary check, so the ticks go on behind the summary and counting
    // resumes once clearComplete() hides it.
    startTimer();
    auto current = currentValue();
    if (!current || current->showComplete)
        return;
    current->showTime += 1;
    assign(std::move(*current));
}

} // namespace movra::features::wordbook::english_chinese_selection

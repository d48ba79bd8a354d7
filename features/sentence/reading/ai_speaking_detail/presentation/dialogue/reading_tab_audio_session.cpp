/*
 * Plays a book's sentences one after another and keeps the state that the view shows. play() takes
 * the sentence list and index from the callbacks, claims a new audio task and hands over to the
 * coroutine runPlay(), which waits for the earlier stop before it starts the sound. Position and
 * completion reports from the session count only while playing is set; they move the word
 * highlight and lead on to the next sentence. State changes pass through setState(), and once
 * dispose() has run the actions return without effect.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_audio_session.h"

#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_state.h"

#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "shared/widgets/sheets/selection_sheets.h"

#include "vanto_audio/src/audio/audio_session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <cmath>

namespace movra::features::sentence::ai_speaking_detail {

using shared::SentenceTextWordBean;
using vanto_audio::AudioProcessingState;
using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;
using vanto_audio::AudioTask;

namespace {

// A missing key or a value that is not a number gives nullopt. Fractions are cut towards zero, so
// 2.9 gives 2 and -0.5 gives 0.
std::optional<long long> integerPart(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return static_cast<long long>(std::trunc(value.toDouble()));
}

} // namespace

ReadingTabAudioSession::ReadingTabAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                               SentenceList sentences, CurrentIndex currentIndex,
                                               SelectIndex selectIndex, EndOfBook endOfBook, QObject *parent)
    : QObject(parent), session_(std::move(session)), sentences_(std::move(sentences)),
      currentIndex_(std::move(currentIndex)), selectIndex_(std::move(selectIndex)), endOfBook_(std::move(endOfBook)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    // The pending task has to exist before the first sentences arrive, as updateSentences() starts
    // nothing without it.
    beginAutoPlay();
    // After the task controller's own cancel.
    QPointer<ReadingTabAudioSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onSessionStopped();
    });
    positions_ = connect(session_.get(), &vanto_audio::AudioSession::positionReported, this, [this](qint64 ms) {
        // A report that lands after a pause is dropped here, so it can't move the highlight or the
        // saved time.
        if (state_.playing)
            onAudioTimeUpdate(ms);
    });
    processing_ = connect(session_.get(), &vanto_audio::AudioSession::processingStateReported, this,
                          [this](AudioProcessingState processing) {
                              // Without the playing check, a completion reported after stop()
                              // would move on to the next sentence and play it.
                              if (processing == AudioProcessingState::completed && state_.playing)
                                  onAudioPlayEnd();
                          });
    restoreSettings();
}

ReadingTabAudioSession::~ReadingTabAudioSession()
{
    dispose();
}

double ReadingTabAudioSession::speed() const
{
    // An index outside the speed list falls back to normal speed, 1.0.
    return shared::SpeedSelectSheet::speeds().value(state_.speedIndex, 1.0);
}

void ReadingTabAudioSession::setState(const ReadingTabAudioState &next)
{
    // An equal state emits nothing, so callers may set the state without checking for a change
    // first.
    if (next == state_)
        return;
    state_ = next;
    emit stateChanged();
}

// Compares tokens because each play() replaces current_. A start that was overtaken by a newer one
// no longer matches and must leave the state alone.
bool ReadingTabAudioSession::isCurrent(const AudioTask &task) const
{
    return !disposed_ && current_ && current_->token() == task.token();
}

void ReadingTabAudioSession::restoreSettings()
{
    try {
        const std::optional<QString> stored = SentenceSettingStorage::menuSetting();
        if (disposed_ || !stored || stored->isEmpty())
            return;
        const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8());
        if (!document.isObject())
            return;
        const QJsonObject object = document.object();
        const std::optional<long long> speed = integerPart(object.value(QStringLiteral("speed")));
        const std::optional<long long> loop = integerPart(object.value(QStringLiteral("loopSelectId")));
        ReadingTabAudioState next = state_;
        // A speed out of range keeps the index already in the state. A stored 2.7 counts as 2,
        // while -1 is ignored.
        if (speed && *speed >= 0 && *speed < shared::SpeedSelectSheet::speeds().size())
            next.speedIndex = int(*speed);
        // Only the number 4 turns the loop on. A missing key compares unequal to it and so turns
        // the loop off.
        next.singleSentenceLoop = loop == kLoopOn;
        setState(next);
    } catch (...) {
    }
}

// ---- automatic start ----------------------------------------------------------

void ReadingTabAudioSession::beginAutoPlay()
{
    pendingAutoPlay_ = tasks_->begin();
}

void ReadingTabAudioSession::cancelAutoPlay()
{
    // Ends the token before dropping the handle, so copies of the task see the end as well.
    if (pendingAutoPlay_)
        pendingAutoPlay_->token()->end();
    pendingAutoPlay_.reset();
}

// Starts playback at most once for each pending task. An empty list is remembered but leaves the
// task pending, so the first list with sentences still starts it; later lists are only remembered.
void ReadingTabAudioSession::updateSentences(const Sentences &sentences)
{
    if (disposed_ || (lastSentences_ && *lastSentences_ == sentences))
        return;
    lastSentences_ = sentences;
    if (!pendingAutoPlay_ || !pendingAutoPlay_->isActive() || sentences.empty())
        return;
    // Taken out of the member before the start, so another update finds no pending task and can't
    // start a second time.
    AudioTask task = std::move(*pendingAutoPlay_);
    pendingAutoPlay_.reset();
    [[maybe_unused]] auto starting = runAutoPlay(std::move(task));
}

QCoro::Task<void> ReadingTabAudioSession::runAutoPlay(AudioTask task)
{
    QPointer<ReadingTabAudioSession> self(this);
    try {
        co_await task.delay(platform::Millis(0));
    } catch (const vanto_audio::AudioTaskCancelled &) {
        // A start cancelled during the wait ends quietly.
        co_return;
    }
    // The wait gives other code time to run: the player may be gone, disposed or already playing
    // by now.
    if (self && !disposed_ && !state_.playing)
        play();
}

// ---- playing ------------------------------------------------------------------

void ReadingTabAudioSession::play()
{
    if (disposed_)
        return;
    // A start by hand replaces the automatic one, which could otherwise begin again when sentences
    // arrive.
    cancelAutoPlay();
    const Sentences sentences = sentences_ ? sentences_() : Sentences{};
    const int index = currentIndex_ ? currentIndex_() : 0;
    if (index < 0 || index >= int(sentences.size()))
        return;
    const QString address = sentences[size_t(index)].voiceUs.value_or(QString());
    if (address.isEmpty())
        return;

    // Stopped through the guard, so onSessionStopped() takes it for the player's own stop and
    // leaves the state alone. runPlay() awaits the result.
    auto stopping = stopInternally(session_);
    AudioTask task = tasks_->begin();
    current_ = task;
    if (!task.isActive())
        return;
    // Resumes only on the sentence that was paused and only past its start. After a pause on
    // sentence 3 at 1850 ms, index 3 starts from 1850, while index 4 starts from the beginning.
    // The value -1 never matches, as index is at least 0 here.
    const bool resume = index == state_.pausedSelectIndex && state_.pausedPosition > 0;
    std::optional<qint64> from;
    ReadingTabAudioState next = state_;
    if (resume) {
        selection().setSentence(index);
        from = qRound64(state_.pausedPosition);
    } else {
        // playing is set below before the new sound starts, so a late position of the old sound
        // would pass the playing check. Suspending the sync keeps it off the new sentence until
        // runPlay() resumes it.
        selection().suspendPositionSync();
        selection().selectSentence(index);
        next.currentAudioTime = 0;
    }
    // Set before the sound starts, so the view reacts at once; runPlay() takes it back if the
    // start fails.
    next.playing = true;
    // The resume point is used up by this start, whether it applied or not.
    next.pausedSelectIndex = -1;
    next.pausedPosition = 0;
    setState(next);
    [[maybe_unused]] auto starting = runPlay(std::move(task), std::move(stopping), from, address);
}

// The parameters are taken by value because the coroutine still uses them after play() has
// returned.
QCoro::Task<void> ReadingTabAudioSession::runPlay(AudioTask task, QCoro::Task<void> stopping,
                                                  std::optional<qint64> from, QString address)
{
    QPointer<ReadingTabAudioSession> self(this);
    bool failed = false;
    try {
        // The old sound has to be stopped first, or its stop could cut off the sound started
        // below.
        co_await task.token()->guard(std::move(stopping));
        if (!self)
            co_return;
        AudioRequest request;
        request.source = vanto_audio::UrlAudioSource{address};
        request.purpose = AudioPurpose::sentence;
        request.speed = speed();
        // The single-sentence loop is made by onAudioPlayEnd(), which needs each pass to end with
        // a completed report.
        request.loop = false;
        if (from)
            request.initialPosition = platform::Millis(*from);
        co_await task.start(std::move(request));
        if (self && !disposed_ && task.isActive())
            resumePositionSyncSafe();
    } catch (...) {
        // Cancellation counts as a failure too; the check below decides whether it still matters.
        failed = true;
    }
    if (!self)
        co_return;
    // A start overtaken by a newer play() must not clear the playing flag that now belongs to the
    // newer one.
    if (failed && isCurrent(task)) {
        ReadingTabAudioState next = state_;
        next.playing = false;
        setState(next);
    }
    // Reached after a failure as well, so the suspension made in play() doesn't outlast the
    // attempt.
    resumePositionSyncSafe();
}

void ReadingTabAudioSession::onAudioTimeUpdate(qint64 positionMs)
{
    const Sentences sentences = sentences_ ? sentences_() : Sentences{};
    // Takes the sentence from the highlight's own selection, not from currentIndex_, so the words
    // match what is highlighted.
    const int index = selection().sentence();
    if (index < 0 || index >= int(sentences.size()))
        return;
    const auto &words = sentences[size_t(index)].wordList;
    if (!words || words->empty())
        return;
    const std::function<std::optional<double>(const SentenceTextWordBean &)> beginOf =
        [](const SentenceTextWordBean &word) { return std::optional<double>(double(word.beginTime.value_or(0))); };
    const std::function<std::optional<double>(const SentenceTextWordBean &)> endOf =
        [](const SentenceTextWordBean &word) { return std::optional<double>(double(word.endTime.value_or(0))); };
    if (selection().syncPositionFrame<SentenceTextWordBean>(beginOf, endOf, index, double(positionMs), *words,
                                                            false)) {
        // The time is stored only when the frame reports a change. If the word changes at 1200 ms
        // and the pause comes at 1400, playback resumes from 1200, the start of that word's
        // highlight.
        ReadingTabAudioState next = state_;
        next.currentAudioTime = double(positionMs);
        setState(next);
    }
}

void ReadingTabAudioSession::onAudioPlayEnd()
{
    if (disposed_)
        return;
    const Sentences sentences = sentences_ ? sentences_() : Sentences{};
    if (sentences.empty())
        return;
    const int index = currentIndex_ ? currentIndex_() : 0;
    selection().selectWord(-1);
    ReadingTabAudioState next = state_;
    next.currentAudioTime = 0;
    next.pausedSelectIndex = -1;
    next.pausedPosition = 0;
    // The resume point is cleared before play() below, so a looped sentence starts from its
    // beginning.
    setState(next);
    if (!state_.singleSentenceLoop) {
        // With five sentences, index 3 moves to 4, while index 4 reports the end of the book and
        // returns to 0. With the loop on, the index stays and the end of the book is not reported.
        if (index < int(sentences.size()) - 1) {
            if (selectIndex_)
                selectIndex_(index + 1);
        } else {
            if (endOfBook_)
                endOfBook_();
            if (selectIndex_)
                selectIndex_(0);
        }
    }
    // Asks currentIndex_ again and so picks up the sentence just selected.
    play();
}

void ReadingTabAudioSession::stop()
{
    if (disposed_)
        return;
    cancelAutoPlay();
    tasks_->cancel();
    resumePositionSyncSafe();
    ReadingTabAudioState next = state_;
    next.playing = false;
    next.pausedSelectIndex = currentIndex_ ? currentIndex_() : 0;
    // A time of 0 means no highlight change was noted; play() then starts from the beginning, as
    // it needs a position above 0.
    next.pausedPosition = state_.currentAudioTime;
    setState(next);
    // Goes through the guard, as a stop seen as coming from outside would erase the resume point
    // just stored.
    [[maybe_unused]] auto stopping = stopInternally(session_);
}

void ReadingTabAudioSession::onSessionStopped()
{
    // For the player's own stops, the method that made them sets the state.
    if (disposed_ || isStoppingInternally())
        return;
    cancelAutoPlay();
    tasks_->cancel();
    resumePositionSyncSafe();
    ReadingTabAudioState next = state_;
    next.playing = false;
    next.pausedSelectIndex = -1;
    next.pausedPosition = 0;
    setState(next);
}

void ReadingTabAudioSession::playFromStart()
{
    if (disposed_)
        return;
    ReadingTabAudioState next = state_;
    next.currentAudioTime = 0;
    next.pausedSelectIndex = -1;
    next.pausedPosition = 0;
    // With the paused index at -1, play() can't resume, even on the sentence that was paused.
    setState(next);
    selection().selectWord(-1);
    play();
}

void ReadingTabAudioSession::changeSpeed(int index)
{
    if (disposed_ || index == state_.speedIndex || index < 0 || index >= shared::SpeedSelectSheet::speeds().size())
        return;
    ReadingTabAudioState next = state_;
    next.speedIndex = index;
    setState(next);
    // While nothing plays there is nothing to adjust; the next runPlay() reads the new speed into
    // its request.
    if (state_.playing)
        [[maybe_unused]] auto changing = session_->setSpeed(speed());
    saveMenuSetting(QJsonObject{{QStringLiteral("speed"), index}});
}

// Takes effect when the current sentence ends, because onAudioPlayEnd() reads the flag then. It is
// stored as 4 for on and 1 for off, the numbers restoreSettings() reads.
void ReadingTabAudioSession::toggleLoop(bool on)
{
    if (disposed_)
        return;
    ReadingTabAudioState next = state_;
    next.singleSentenceLoop = on;
    setState(next);
    saveMenuSetting(QJsonObject{{QStringLiteral("loopSelectId"), on ? kLoopOn : kLoopOff}});
}

void ReadingTabAudioSession::resetForNewBook()
{
    if (disposed_)
        return;
    tasks_->cancel();
    // Forgets the last list so that updateSentences() accepts the next one, even if it equals the
    // list it has already seen.
    lastSentences_.reset();
    resumePositionSyncSafe();
    selection().selectWord(-1);
    ReadingTabAudioState next = state_;
    next.playing = false;
    next.currentAudioTime = 0;
    next.pausedSelectIndex = -1;
    next.pausedPosition = 0;
    setState(next);
    [[maybe_unused]] auto stopping = stopInternally(session_);
    // Comes after the cancel above, so the new pending task isn't caught by it. The caller then
    // has to pass the sentences to updateSentences() to start playback.
    beginAutoPlay();
}

void ReadingTabAudioSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so callbacks that arrive during the teardown return early. A second call, such as
    // the destructor's, does nothing.
    disposed_ = true;
    cancelAutoPlay();
    tasks_->dispose();
    resumePositionSyncSafe();
    // The listener and the connections go before the final stop, so that stop isn't reported back
    // to this object.
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    disconnect(positions_);
    disconnect(processing_);
    session_->stopPlayback();
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_reading_tab_audio_session.cpp"

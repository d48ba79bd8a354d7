/*
 * Plays one chapter's audio or video and keeps a single state value in step with it. A load builds
 * that state on a worker, and a request gate drops results that a newer load has overtaken. Audio
 * runs through the shared session and video through the attached engine, but both feed the same
 * position and end handlers, which move the current sentence and word and pick what follows the
 * media's end. Steps that continue after a wait hold a QPointer to the object, and those a stop
 * may overtake also compare the stop generation. The sleep timer at the end is independent of the
 * player.
 */
#include "features/sentence/reading/presentation/outside_reading_session.h"

#include "features/sentence/data/named_worker.h"
#include "features/sentence/data/outside_reading_load.h"

#include "core/video/video_engine.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/audio/word_highlight_matcher.h"
#include "vanto_audio/src/scope/play_end_action.h"

#include <QJSValue>

#include <algorithm>
#include <cmath>

namespace movra::features::sentence {

using shared::SentenceTextWordBean;
using vanto_audio::AudioProcessingState;
using vanto_audio::AudioTask;
using vanto_audio::PlayEndAction;

// Reads the stored settings, replaces fields and writes the whole back; each caller passes the one
// field it changed and nullopt for the others.
void saveReadingPlayerSetting(std::optional<int> coverIndex, std::optional<double> speed,
                              std::optional<int> loopSelectId)
{
    // A failed read or write is dropped: the callers have already put the new value into the
    // state, so it holds for the running session even when it can't be stored.
    try {
        ReadingSettingData::load()
            .copyWith({.coverIndex = coverIndex, .speed = speed, .loopSelectId = loopSelectId})
            .save();
    } catch (const std::exception &) {
    }
}

// A JavaScript object handed over by QML can arrive as a QJSValue inside the QVariant; toVariant()
// turns it into plain maps and lists that can be converted to JSON. Other values pass through
// unchanged.
QVariant plainQmlValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

QCoro::Task<OutsideReadingSessionState> OutsideReadingLoader::load(BookCatalogueBean chapter)
{
    // The closure owns its chapter, so the worker never reads the session's chapter_, which
    // updateContent() may replace meanwhile.
    std::function<OutsideReadingSessionState()> work = [chapter = std::move(chapter)] {
        return buildOutsideReading(chapter);
    };
    co_return co_await runOnNamedWorker(QString::fromLatin1(kPrepareWorker), std::move(work));
}

// tasks_ is built from session_, so session_ must stay declared before it in the class. The first
// load starts in here, before the maker can connect to any signal, so the maker has to read the
// state once by itself.
OutsideReadingSession::OutsideReadingSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                             BookCatalogueBean chapter, ChapterChange onChapterChange,
                                             QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_)),
      onChapterChange_(std::move(onChapterChange)), chapter_(std::move(chapter))
{
    selection().setSentenceCount(0);
    // The session is shared and can outlive this object, hence the guarded pointer here and the
    // removal of the listener in dispose().
    QPointer<OutsideReadingSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onSessionStopped();
    });
    // While the chapter is a video these reports are ignored; its positions come from
    // onVideoChanged().
    positions_ = connect(session_.get(), &vanto_audio::AudioSession::positionReported, this,
                         [this](qint64 ms) {
                             if (!isVideo())
                                 onPositionChanged(ms, false);
                         });
    processing_ = connect(session_.get(), &vanto_audio::AudioSession::processingStateReported, this,
                          [this](AudioProcessingState processing) {
                              if (processing == AudioProcessingState::completed && !isVideo())
                                  onCompleted(false);
                          });
    [[maybe_unused]] auto loading = initialize(true);
}

OutsideReadingSession::~OutsideReadingSession()
{
    dispose();
}

// Callers copy state_, change the copy and pass it in, so that the comparison can work. An equal
// state emits nothing, which keeps repeated engine reports from waking the views.
void OutsideReadingSession::setState(OutsideReadingSessionState next)
{
    if (next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged();
}

// An index outside the sentences, an absent start and a negative start all give 0.
qint64 OutsideReadingSession::sentenceStartMs(int index) const
{
    if (index < 0 || index >= int(state_.sentences.size()))
        return 0;
    return std::max<qint64>(0, state_.sentences[size_t(index)].startMillisecond.value_or(0));
}

// ---- loading ------------------------------------------------------------------

QCoro::Task<void> OutsideReadingSession::initialize(bool allowAutoPlay)
{
    if (disposed_)
        co_return;
    const auto generation = gate_.begin();
    std::optional<AudioTask> autoplay;
    // The task is taken before the load, not after it, so that a pause() during loading can cancel
    // it; loadInto() checks isActive() before it plays.
    if (allowAutoPlay)
        autoplay = tasks_->begin();
    status_.setLoading();
    co_await loadInto(generation, std::move(autoplay), true);
}

// The same chapter again changes nothing. After prepareContentPlayback() the waiting task is taken
// over and the new chapter starts by itself; without it the old playback is stopped here and the
// new chapter stays silent.
QCoro::Task<void> OutsideReadingSession::updateContent(BookCatalogueBean chapter)
{
    if (disposed_ || chapter == chapter_)
        co_return;
    const auto generation = gate_.begin();
    std::optional<AudioTask> prepared = std::move(preparedTask_);
    // Moving from an optional leaves it engaged, so it is emptied by hand; otherwise the next
    // update would take the used task for a prepared one.
    preparedTask_.reset();
    if (!prepared)
        [[maybe_unused]] auto stopping = stopInternallyWithVideo();
    chapter_ = std::move(chapter);
    status_.setLoading();
    co_await loadInto(generation, std::move(prepared), false);
}

QCoro::Task<void> OutsideReadingSession::loadInto(platform::RequestGate::Token generation,
                                                  std::optional<AudioTask> task, bool readStoredSettings)
{
    QPointer<OutsideReadingSession> self(this);
    try {
        OutsideReadingSessionState loaded = co_await OutsideReadingLoader::load(chapter_);
        // During the wait the object may have been destroyed or disposed, or a newer load may have
        // begun; in each case the result is dropped. self is tested first because the other two
        // read members.
        if (!self || disposed_ || !gate_.isCurrent(generation))
            co_return;
        // Stored settings count only for a load that asks for them and only while the user has
        // changed none. A speed picked during the first load therefore survives it.
        if (readStoredSettings && !settingsTouched_) {
            const ReadingSettingData stored = ReadingSettingData::load();
            loaded.coverIndex = stored.coverIndex;
            loaded.speed = stored.speed;
            loaded.loopSelectId = stored.loopSelectId;
        } else {
            // setState() below replaces the whole state, so the settings in use have to be carried
            // over into the new one.
            loaded.coverIndex = state_.coverIndex;
            loaded.speed = state_.speed;
            loaded.loopSelectId = state_.loopSelectId;
        }
        // Counted before the move below empties the list.
        const int count = int(loaded.sentences.size());
        setState(std::move(loaded));
        selection().selectPage(0);
        selection().selectSentence(0);
        selection().setSentenceCount(count);
        // Must come before the autoplay, since startPlay() refuses to run until the status is
        // loaded.
        status_.setLoaded();
        if (task && task->isActive())
            scheduleInitialPlay(std::move(*task));
    } catch (const std::exception &error) {
        // Only the newest load may show its failure; an overtaken one must not cover the status of
        // its successor.
        if (self && !disposed_ && gate_.isCurrent(generation))
            status_.setFailed(QString::fromUtf8(error.what()));
    }
}

// Autoplay is for audio with sentences and an address; a video is never started from here.
void OutsideReadingSession::scheduleInitialPlay(AudioTask task)
{
    if (state_.sentences.empty() || isVideo() || state_.mediaUrl.isEmpty())
        return;
    [[maybe_unused]] auto waiting = runInitialPlay(std::move(task));
}

QCoro::Task<void> OutsideReadingSession::runInitialPlay(AudioTask task)
{
    QPointer<OutsideReadingSession> self(this);
    try {
        co_await task.delay(platform::Millis(kInitialPlayDelayMs));
    } catch (const vanto_audio::AudioTaskCancelled &) {
        // Cancelled during the delay, for instance by pause(): the autoplay just ends.
        co_return;
    }
    // If the user pressed play within the delay, playing is already true and a second start would
    // interrupt it.
    if (self && !disposed_ && !state_.playing)
        co_await play();
}

// Pauses first, then loads the same chapter again without autoplay.
QCoro::Task<void> OutsideReadingSession::retryContent()
{
    QPointer<OutsideReadingSession> self(this);
    co_await pause();
    if (self)
        co_await initialize(false);
}

// ---- playing ------------------------------------------------------------------

QCoro::Task<void> OutsideReadingSession::play()
{
    co_await startPlay(std::nullopt);
}

// Starts audio at fromMs, or without it at the remembered time. The playing flag is set before the
// first wait, so the views react at once, and runPlay() takes it back if the start fails.
QCoro::Task<void> OutsideReadingSession::startPlay(std::optional<qint64> fromMs)
{
    if (disposed_ || !status_.isLoaded() || state_.mediaUrl.isEmpty())
        co_return;
    // A video goes on from the engine's own position and fromMs is ignored; the playing flag
    // follows from the engine's report.
    if (isVideo()) {
        if (engine_)
            co_await engine_->play();
        co_return;
    }
    const int count = int(state_.sentences.size());
    if (count == 0)
        co_return;
    // The selection may point past the list, so it is brought into range and written back before
    // its start is used.
    const int index = std::clamp(selection().sentence(), 0, count - 1);
    if (index != selection().sentence())
        selection().selectSentence(index);
    // currentTime holds whole seconds, and 0 means no position yet. With currentTime 12 playback
    // starts at 12000 ms; with 0 and a selected sentence starting at 400 ms it starts at 400 ms.
    const qint64 startMs = fromMs ? *fromMs
                                  : (state_.currentTime < 1 ? sentenceStartMs(index) : state_.currentTime * 1000);

    // The stop is begun here but awaited only in runPlay(), so the new state need not wait for it.
    auto stopping = stopInternallyWithVideo();
    AudioTask task = tasks_->begin();
    playTask_ = task;
    if (!task.isActive())
        co_return;
    OutsideReadingSessionState next = state_;
    next.playing = true;
    setState(std::move(next));
    // Keeps reports from moving the selection until the new playback is under way; runPlay()
    // resumes the sync on every path where the object still exists.
    selection().suspendPositionSync();
    co_await runPlay(std::move(task), std::move(stopping), startMs);
}

QCoro::Task<void> OutsideReadingSession::runPlay(AudioTask task, QCoro::Task<void> stopping, qint64 startMs)
{
    QPointer<OutsideReadingSession> self(this);
    bool failed = false;
    try {
        co_await task.token()->guard(std::move(stopping));
        if (!self)
            co_return;
        vanto_audio::AudioRequest request;
        request.source = vanto_audio::UrlAudioSource{state_.mediaUrl};
        request.purpose = vanto_audio::AudioPurpose::sentence;
        request.speed = state_.speed;
        // The session must not loop by itself: onCompleted() needs the completed report to choose
        // the action of the loop mode.
        request.loop = false;
        if (startMs >= 1)
            request.initialPosition = platform::Millis(startMs);
        auto starting = task.start(std::move(request));
        // Resumed once the start has been issued rather than when its task ends, so the new
        // positions are followed while that task is still awaited.
        if (self && !disposed_)
            resumePositionSyncSafe();
        co_await std::move(starting);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // Only the newest play may clear the flag. When a second startPlay() replaces this task, the
    // first can end with an exception too, and clearing playing then would show the running second
    // one as paused.
    if (failed && !disposed_ && playTask_ && playTask_->token() == task.token()) {
        OutsideReadingSessionState next = state_;
        next.playing = false;
        setState(std::move(next));
    }
    resumePositionSyncSafe();
}

// Raising the generation calls off a replay or video sentence jump that is still waiting for its
// seek, and stopped_ keeps a video end reported afterwards from triggering the loop action. Both
// stops are begun before either is awaited, so audio and video halt together.
QCoro::Task<void> OutsideReadingSession::stopInternallyWithVideo()
{
    ++stopGeneration_;
    stopped_ = true;
    auto audio = stopInternally(session_);
    std::optional<QCoro::Task<void>> video;
    if (engine_)
        video = engine_->pause();
    co_await std::move(audio);
    if (video)
        co_await std::move(*video);
}

// Everything visible changes before the first wait, so a caller that doesn't await the task still
// sees playing as false. Dropping the prepared task also prevents the next updateContent() from
// starting by itself.
QCoro::Task<void> OutsideReadingSession::pause()
{
    if (disposed_)
        co_return;
    tasks_->cancel();
    preparedTask_.reset();
    selection().selectWord(-1);
    OutsideReadingSessionState next = state_;
    next.playing = false;
    setState(std::move(next));
    co_await stopInternallyWithVideo();
}

void OutsideReadingSession::onSessionStopped()
{
    // Stops made by this object arrive here too and must be passed over, or the stop at the
    // beginning of startPlay() would cancel the very play it prepares.
    if (disposed_ || isStoppingInternally())
        return;
    ++stopGeneration_;
    stopped_ = true;
    tasks_->cancel();
    preparedTask_.reset();
    if (engine_)
        [[maybe_unused]] auto pausing = engine_->pause();
    resumePositionSyncSafe();
    OutsideReadingSessionState next = state_;
    next.playing = false;
    setState(std::move(next));
}

// To be called before updateContent(): it stops the old playback and leaves a task there, which
// makes the update skip its own stop and start the new chapter once loaded.
void OutsideReadingSession::prepareContentPlayback()
{
    if (disposed_)
        return;
    [[maybe_unused]] auto stopping = stopInternallyWithVideo();
    preparedTask_ = tasks_->begin();
}

// ---- position and end ---------------------------------------------------------

void OutsideReadingSession::onPositionChanged(qint64 positionMs, bool allowPaused)
{
    // Late audio reports after a pause are dropped. Video passes allowPaused, so that the sentence
    // also follows while a paused video is moved.
    if (disposed_ || (!state_.playing && !allowPaused))
        return;
    const qint64 seconds = positionMs / 1000;
    // The state keeps whole seconds, 12345 ms giving 12, so this step changes it only when the
    // second changes.
    if (seconds != state_.currentTime) {
        OutsideReadingSessionState next = state_;
        next.currentTime = seconds;
        setState(std::move(next));
    }
    const auto &sentences = state_.sentences;
    // A sentence without a start keeps an empty place, so that the index found still matches the
    // sentence list.
    std::vector<std::optional<double>> starts;
    starts.reserve(sentences.size());
    for (const auto &sentence : sentences)
        starts.push_back(sentence.startMillisecond ? std::optional<double>(double(*sentence.startMillisecond))
                                                   : std::nullopt);
    const int index = vanto_audio::locateSentenceIndex(starts, double(positionMs));
    if (index < 0 || index >= int(sentences.size()))
        return;
    // Loop mode 4 holds one sentence. With sentence 2 selected and starting at 5000 ms, a position
    // located in sentence 3 seeks back to 5000; returning before the sync leaves 2 selected.
    if (state_.playing && state_.loopSelectId == 4 && index != selection().sentence()) {
        [[maybe_unused]] auto seeking = seek(sentenceStartMs(selection().sentence()));
        return;
    }
    const auto &sentence = sentences[size_t(index)];
    // Time since the sentence began: position 8050 with a start of 8000 gives 50. It never goes
    // below 0.
    const double offset = std::max(0.0, double(positionMs - sentence.startMillisecond.value_or(0)));
    // A named empty list lets the conditional below yield a reference, so the words aren't copied
    // on each report.
    static const std::vector<SentenceTextWordBean> none;
    const std::function<std::optional<double>(const SentenceTextWordBean &)> beginOf =
        [](const SentenceTextWordBean &word) {
            return word.beginTime ? std::optional<double>(double(*word.beginTime)) : std::nullopt;
        };
    const std::function<std::optional<double>(const SentenceTextWordBean &)> endOf =
        [](const SentenceTextWordBean &word) {
            return word.endTime ? std::optional<double>(double(*word.endTime)) : std::nullopt;
        };
    selection().syncPositionFrame<SentenceTextWordBean>(beginOf, endOf, index, offset,
                                                        sentence.textList ? *sentence.textList : none, true, true);
}

// Resetting the time matters as much as the selection: only with currentTime 0 does startPlay()
// use the start of the selected sentence.
void OutsideReadingSession::moveCursorToStart()
{
    selection().selectSentence(0);
    OutsideReadingSessionState next = state_;
    next.currentTime = 0;
    setState(std::move(next));
}

void OutsideReadingSession::onCompleted(bool videoEnded)
{
    // For video the playing flag may already be false when the end arrives, because
    // onVideoChanged() stores the engine's state first; videoEnded lets it through.
    if (disposed_ || (!state_.playing && !videoEnded))
        return;
    const int loop = state_.loopSelectId;
    switch (vanto_audio::resolvePlayEndAction(loop)) {
    case PlayEndAction::restartFromFirst: {
        moveCursorToStart();
        [[maybe_unused]] auto restarting = replayAfterEnd();
        return;
    }
    case PlayEndAction::replayCurrentSentence: {
        // The selection stays and only the time is cleared, so the replay begins at this sentence
        // rather than at the end of the media.
        OutsideReadingSessionState next = state_;
        next.currentTime = 0;
        setState(std::move(next));
        [[maybe_unused]] auto replaying = replayAfterEnd();
        return;
    }
    case PlayEndAction::requestChapterChange: {
        selection().selectWord(-1);
        OutsideReadingSessionState next = state_;
        next.playing = false;
        setState(std::move(next));
        // The next play of the same chapter starts at its beginning, not at
        // the media's end.
        moveCursorToStart();
        // Clearing currentTime doesn't move a video, whose position belongs to the engine.
        if (isVideo())
            [[maybe_unused]] auto rewinding = seek(0);
        // Called last, with the state settled, because the handler may go straight on to change
        // the content.
        if (onChapterChange_)
            onChapterChange_(loop);
        return;
    }
    case PlayEndAction::stop: {
        selection().selectWord(-1);
        OutsideReadingSessionState next = state_;
        next.playing = false;
        setState(std::move(next));
        return;
    }
    }
}

// A video has to be moved back before it plays, while audio gets its start position from
// startPlay(). A stop during the seek changes the generation, and the replay is then given up.
QCoro::Task<void> OutsideReadingSession::replayAfterEnd()
{
    QPointer<OutsideReadingSession> self(this);
    const quint64 generation = stopGeneration_;
    if (isVideo())
        co_await seek(sentenceStartMs(selection().sentence()));
    if (self && !disposed_ && generation == stopGeneration_)
        co_await play();
}

QCoro::Task<void> OutsideReadingSession::seek(qint64 positionMs)
{
    if (isVideo()) {
        if (engine_)
            co_await engine_->seekTo(platform::Millis(positionMs));
        co_return;
    }
    co_await session_->seek(platform::Millis(positionMs));
}

// ---- sentences ----------------------------------------------------------------

QCoro::Task<void> OutsideReadingSession::selectSentence(int index)
{
    if (disposed_ || index < 0 || index >= int(state_.sentences.size()))
        co_return;
    QPointer<OutsideReadingSession> self(this);
    const qint64 start = sentenceStartMs(index);
    const bool wasPlaying = state_.playing;
    selection().selectSentence(index);
    OutsideReadingSessionState next = state_;
    // Whole seconds lose the rest: a start of 12800 ms is kept as 12, so the audio path below
    // passes the milliseconds themselves.
    next.currentTime = start / 1000;
    setState(std::move(next));
    if (isVideo()) {
        // Each video jump takes a new generation. When two sentences are tapped quickly, the first
        // finds its number outdated after the seek and leaves playing to the second.
        const quint64 generation = ++stopGeneration_;
        co_await seek(start);
        if (self && !disposed_ && generation == stopGeneration_)
            co_await play();
        co_return;
    }
    // Running audio only needs the seek; its task and playing flag stay as they are.
    if (wasPlaying) {
        co_await session_->seek(platform::Millis(start));
        co_return;
    }
    // From the sentence's own start: the whole second before it would sound
    // (and light) the previous sentence's tail.
    co_await startPlay(start);
}

QCoro::Task<void> OutsideReadingSession::nextSentence()
{
    if (disposed_)
        co_return;
    // The last sentence doesn't wrap round but pauses. The cast to int matters for an empty list,
    // where an unsigned size minus 1 would become a huge number.
    if (selection().sentence() < int(state_.sentences.size()) - 1)
        co_await selectSentence(selection().sentence() + 1);
    else
        co_await pause();
}

QCoro::Task<void> OutsideReadingSession::previousSentence()
{
    if (disposed_ || selection().sentence() <= 0)
        co_return;
    co_await selectSentence(selection().sentence() - 1);
}

// ---- settings -----------------------------------------------------------------

QCoro::Task<void> OutsideReadingSession::changeSpeed(double speed)
{
    if (disposed_ || speed == state_.speed)
        co_return;
    // Tells a load still running that the stored settings must not replace this choice.
    settingsTouched_ = true;
    OutsideReadingSessionState next = state_;
    next.speed = speed;
    setState(std::move(next));
    saveReadingPlayerSetting(std::nullopt, speed, std::nullopt);
    if (isVideo()) {
        if (engine_)
            co_await engine_->setPlaybackSpeed(speed);
    } else if (state_.playing) {
        // Idle audio needs no call, since runPlay() puts the state's speed into the next request.
        co_await session_->setSpeed(speed);
    }
}

// No player call is needed: the mode is read from the state at the next position report and at the
// end of the media.
void OutsideReadingSession::changeLoop(int loopSelectId)
{
    if (disposed_ || loopSelectId == state_.loopSelectId)
        return;
    settingsTouched_ = true;
    OutsideReadingSessionState next = state_;
    next.loopSelectId = loopSelectId;
    setState(std::move(next));
    saveReadingPlayerSetting(std::nullopt, std::nullopt, loopSelectId);
}

void OutsideReadingSession::changeCover(int coverIndex)
{
    if (disposed_ || coverIndex == state_.coverIndex)
        return;
    settingsTouched_ = true;
    OutsideReadingSessionState next = state_;
    next.coverIndex = coverIndex;
    setState(std::move(next));
    saveReadingPlayerSetting(coverIndex, std::nullopt, std::nullopt);
}

void OutsideReadingSession::toggleGrammar()
{
    if (disposed_)
        return;
    OutsideReadingSessionState next = state_;
    next.showGrammar = !next.showGrammar;
    setState(std::move(next));
}

void OutsideReadingSession::changeTopImage(int index)
{
    if (disposed_)
        return;
    OutsideReadingSessionState next = state_;
    next.currentImgIndex = index;
    setState(std::move(next));
}

// Nothing here sets the flag back to true, so only the state of a new load can show the image
// again.
void OutsideReadingSession::collapseTopImage()
{
    if (disposed_)
        return;
    OutsideReadingSessionState next = state_;
    next.topImageExpand = false;
    setState(std::move(next));
}

// ---- video --------------------------------------------------------------------

void OutsideReadingSession::attachVideo(core::VideoEngine *engine)
{
    if (disposed_ || engine == engine_.data())
        return;
    // A null engine detaches the current one. The new generation keeps a replay that still waits
    // for the old engine's seek from starting the new one.
    ++stopGeneration_;
    disconnect(engineConnection_);
    engine_ = engine;
    completionHandled_ = false;
    if (engine)
        engineConnection_ =
            connect(engine, &core::VideoEngine::playbackStateChanged, this, [this] { onVideoChanged(); });
}

void OutsideReadingSession::onVideoChanged()
{
    if (disposed_ || !isVideo() || !engine_)
        return;
    const core::VideoPlaybackState video = engine_->playbackState();
    if (!video.isInitialized)
        return;
    // Only real playing lifts the mark left by a stop, so an end reported while still stopped runs
    // no loop action.
    if (video.isPlaying)
        stopped_ = false;
    OutsideReadingSessionState next = state_;
    next.playing = video.isPlaying && !video.hasError;
    // Milliseconds to whole seconds, 95400 giving 95.
    next.duration = video.duration.count() / 1000;
    setState(std::move(next));
    // A finished video that reports again stays where its end put the cursor.
    if (!(video.isCompleted && completionHandled_))
        onPositionChanged(video.position.count(), true);
    if (video.isCompleted) {
        // An engine can report the same end several times, and the loop action must run once. The
        // mark is set before onCompleted(), whose seek may cause another report at once, and is
        // lifted by the first report that is not completed.
        if (!completionHandled_) {
            completionHandled_ = true;
            if (!stopped_)
                onCompleted(true);
        }
    } else {
        completionHandled_ = false;
    }
}

// ---- disposal -----------------------------------------------------------------

void OutsideReadingSession::dispose()
{
    if (disposed_)
        return;
    // Set before anything is stopped, so that callbacks caused by the steps below return early. A
    // second call, such as the destructor's after an explicit dispose(), does nothing.
    disposed_ = true;
    gate_.invalidate();
    disconnect(engineConnection_);
    if (engine_)
        [[maybe_unused]] auto pausing = engine_->pause();
    engine_ = nullptr;
    preparedTask_.reset();
    playTask_.reset();
    tasks_->dispose();
    // Removed before stopPlayback(), so this object's listener isn't called for its own final
    // stop.
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    disconnect(positions_);
    disconnect(processing_);
    session_->stopPlayback();
    resumePositionSyncSafe();
}

// ---- sleep timer --------------------------------------------------------------

ReadingSleepTimer::ReadingSleepTimer(std::function<void()> onFire) : onFire_(std::move(onFire)) {}

// The timer's callback captures this object, so the timer must not outlive it.
ReadingSleepTimer::~ReadingSleepTimer()
{
    dispose();
}

void ReadingSleepTimer::update(const QString &hoursText)
{
    if (lastText_ && *lastText_ == hoursText)
        return;
    // Remembered before it is parsed: an unusable or non-positive text still ends the running
    // timer. It is also kept after firing, so the same text doesn't start a new timer.
    lastText_ = hoursText;
    dispose();
    bool ok = false;
    const double hours = hoursText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(hours) || hours <= 0)
        return;
    // "0.5" gives 30 minutes, or 1800000 ms; "0.005" is 0.3 minutes, rounds to 0 and starts
    // nothing.
    const qint64 minutes = std::llround(hours * 60);
    if (minutes <= 0)
        return;
    clock_ = &platform::Clock::instance();
    timer_ = clock_->startTimer(platform::Millis(minutes * 60 * 1000), [this] {
        // Cleared before the handler runs, so that isRunning() is already false inside it and
        // dispose() doesn't try to stop a timer that has fired.
        timer_ = 0;
        clock_ = nullptr;
        if (onFire_)
            onFire_();
    });
}

bool ReadingSleepTimer::isRunning() const
{
    return timer_ != 0;
}

// Stops the timer on the clock that started it. lastText_ stays, so update() with the same text
// won't start it again.
void ReadingSleepTimer::dispose()
{
    if (timer_ != 0)
        platform::Clock::stopTimerOn(clock_, timer_);
    timer_ = 0;
    clock_ = nullptr;
}

} // namespace movra::features::sentence

#include "moc_outside_reading_session.cpp"

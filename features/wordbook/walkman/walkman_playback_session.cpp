/*
 * Drives the playlist loop and the one-shot plays as coroutines over one shared audio session. A
 * start passes through prepare(), which ends the previous run, stops the sound and hands out a
 * fresh AudioTask; that task then goes along through the sequence, clip and pause steps. Control
 * returns as a bool: true lets the pass go on, false ends the run. State changes go through
 * publish(), which also derives the word, syllables and sentence from playlist, accent and index.
 * After a wait, a coroutine must find its task still current before it touches members, because a
 * newer run or dispose() may have come in between.
 */
#include "features/wordbook/walkman/walkman_playback_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace movra::features::wordbook::walkman {

using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;
using vanto_audio::AudioTask;
using vanto_audio::PlayResult;
using Mode = WalkmanPlaybackMode;
using Phase = WalkmanPlaybackPhase;

namespace {

// Maps an index one step past either end back into the playlist. C++ gives the remainder the sign
// of the dividend, so a negative rest needs the count added: with 20 words, 20 becomes 0, and -1
// leaves rest -1 and becomes 19. An empty playlist gives 0, which also avoids a division by zero.
int walkmanWrappedIndex(int index, int count)
{
    if (count <= 0)
        return 0;
    const int rest = index % count;
    return rest < 0 ? rest + count : rest;
}

// A speed that is not a positive number would fail every clip.
double walkmanPlayableSpeed(double speed)
{
    // The comparison turns away zero, negatives and NaN; infinity would pass it and needs
    // isfinite().
    return std::isfinite(speed) && speed > 0 ? speed : 1.0;
}

bool walkmanShipsClipFor(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || c == QLatin1Char('-');
}

} // namespace

// The task controller is built from the member session_, since the parameter has already been
// moved from. session_ must therefore stay declared before tasks_ in the class. The session must
// not be null: the constructor body calls it at once.
WalkmanPlaybackSession::WalkmanPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    // After the task controller's own cancel.
    QPointer<WalkmanPlaybackSession> self(this);
    // The audio session is shared and may outlive this object, so the callback holds a QPointer
    // instead of a bare this. dispose() removes the listener by the id kept here.
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onAudioStopped();
    });
}

WalkmanPlaybackSession::~WalkmanPlaybackSession() { dispose(); }

// Works on the lower-case form because letterClip() accepts no capitals. "Don't" gives d, o, n, t,
// so a letter index counts in this list and not in the written word. A character without a clip,
// such as the last one of "café", stays in the list and is passed over silently.
QStringList WalkmanPlaybackSession::letters(const QString &wordName)
{
    QStringList result;
    for (const QChar c : wordName.toLower()) {
        if (c.isSpace() || c == QLatin1Char('\'') || c == QChar(0x2019))
            continue;
        result << QString(c);
    }
    return result;
}

std::optional<QString> WalkmanPlaybackSession::letterClip(const QString &letter)
{
    if (letter.size() != 1 || !walkmanShipsClipFor(letter.front()))
        return std::nullopt;
    return QStringLiteral("assets/mp3/BCD/%1.mp3").arg(letter);
}

// ---- publishing -------------------------------------------------------------

void WalkmanPlaybackSession::publish(const Changes &changes)
{
    // An unset field of `changes` keeps its present value, so publish({}) only derives the word
    // data again, as configure() needs after a change of accent.
    if (disposed_)
        return;
    WalkmanPlaybackState next = state_;
    next.currentIndex = changes.currentIndex.value_or(next.currentIndex);
    next.repeatCount = changes.repeatCount.value_or(next.repeatCount);
    next.currentRepeat = changes.currentRepeat.value_or(next.currentRepeat);
    next.mode = changes.mode.value_or(next.mode);
    next.phase = changes.phase.value_or(next.phase);
    next.currentSyllableIndex = changes.currentSyllableIndex.value_or(next.currentSyllableIndex);
    next.currentLetterIndex = changes.currentLetterIndex.value_or(next.currentLetterIndex);

    const int count = int(playlist_.size());
    // Wrapping here lets the loop publish currentIndex + 1 after the last word and arrive at the
    // first.
    next.currentIndex = walkmanWrappedIndex(next.currentIndex, count);
    next.currentWord.reset();
    next.syllables.clear();
    next.sentence.reset();
    if (count > 0) {
        const BookWordsWalkmanItemBean &word = playlist_[size_t(next.currentIndex)];
        next.currentWord = word;
        const bool american = accent_ == WordAudioType::us;
        const auto &first = american ? word.usSyllableSplitData : word.enSyllableSplitData;
        const auto &second = american ? word.enSyllableSplitData : word.usSyllableSplitData;
        // The split of the chosen accent wins and the other accent's is the fallback. The test is
        // on the split itself, before its list is looked at.
        const auto &split = first ? first : second;
        if (split && split->letterSplitDataList)
            next.syllables = *split->letterSplitDataList;
        if (word.bookWordsSentencesDataList && !word.bookWordsSentencesDataList->empty())
            next.sentence = word.bookWordsSentencesDataList->front();
    }
    // The new state is in place before the signal, so a directly connected slot reads the complete
    // new state.
    state_ = std::move(next);
    emit stateChanged();
}

// Leaves currentIndex and repeatCount unset, so the same word and the chosen count survive, while
// the pass goes back to 1.
void WalkmanPlaybackSession::resetToIdle()
{
    publish({.currentRepeat = 1,
             .mode = Mode::idle,
             .phase = Phase::idle,
             .currentSyllableIndex = -1,
             .currentLetterIndex = 0});
}

bool WalkmanPlaybackSession::isCurrent(const AudioTask &task) const
{
    // An ended token first: a live one means this session is not disposed.
    return task.isActive() && !disposed_;
}

void WalkmanPlaybackSession::resetIfCurrent(const AudioTask &task)
{
    if (isCurrent(task))
        resetToIdle();
}

// ---- operations -------------------------------------------------------------

void WalkmanPlaybackSession::configure(WordAudioType accent, WalkmanOption option,
                                       std::vector<BookWordsWalkmanItemBean> playlist)
{
    if (disposed_)
        return;
    // Compared before the move below overwrites the old list. The new accent, option and playlist
    // are stored before stop(), because its reset already publishes from them.
    const bool changed = playlist != playlist_;
    accent_ = accent;
    option_ = std::move(option);
    playlist_ = std::move(playlist);
    if (changed) {
        // A QCoro task starts running when it is called, so the cancel and the reset are done by
        // the time stop() returns here. Dropping the task object does not cancel the rest, which
        // only waits for the audio session.
        [[maybe_unused]] auto stopping = stop();
        publish({.currentIndex = 0, .currentRepeat = 1});
    } else {
        publish({});
    }
}

void WalkmanPlaybackSession::clearPlaylist()
{
    if (disposed_ || playlist_.empty())
        return;
    // Emptied before stop(), so that its reset already publishes a state without word, syllables
    // and sentence.
    playlist_.clear();
    [[maybe_unused]] auto stopping = stop();
    publish({.currentIndex = 0, .currentRepeat = 1});
}

QCoro::Task<void> WalkmanPlaybackSession::playCurrent()
{
    if (disposed_)
        return []() -> QCoro::Task<void> { co_return; }();
    return startAutomatic(state_.currentIndex);
}

QCoro::Task<void> WalkmanPlaybackSession::next() { return changeIndex(1); }

QCoro::Task<void> WalkmanPlaybackSession::previous() { return changeIndex(-1); }

QCoro::Task<void> WalkmanPlaybackSession::changeIndex(int step)
{
    // Tested before the index is computed; next() and previous() do nothing on an empty playlist.
    if (disposed_ || playlist_.empty())
        co_return;
    auto starting = startAutomatic(walkmanWrappedIndex(state_.currentIndex + step, int(playlist_.size())));
    co_await std::move(starting);
}

QCoro::Task<void> WalkmanPlaybackSession::selectIndex(int index)
{
    // An index outside the playlist is ignored here, not wrapped as in changeIndex().
    if (disposed_ || index < 0 || index >= int(playlist_.size()))
        co_return;
    auto starting = startAutomatic(index);
    co_await std::move(starting);
}

QCoro::Task<void> WalkmanPlaybackSession::stop()
{
    // The copy lives in the coroutine frame and keeps the audio session alive through the wait,
    // even if this object is destroyed meanwhile.
    const auto session = session_;
    tasks_->cancel();
    if (!disposed_)
        resetToIdle();
    // Nothing of this session is touched after the wait.
    co_await session->stop();
}

void WalkmanPlaybackSession::setRepeatCount(int choice)
{
    // `choice` is a position in WalkmanPlayTimes::all(), not the count itself; the count is read
    // from that entry below.
    if (disposed_ || choice < 0 || choice >= int(WalkmanPlayTimes::all().size()))
        return;
    [[maybe_unused]] auto stopping = stop();
    publish({.repeatCount = WalkmanPlayTimes::all()[size_t(choice)].count, .currentRepeat = 1});
}

QCoro::Task<void> WalkmanPlaybackSession::playWord() { return runManual(Mode::word); }

QCoro::Task<void> WalkmanPlaybackSession::playSentence() { return runManual(Mode::sentence); }

void WalkmanPlaybackSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so that publish() and the stop listener do nothing from here on. The listener is
    // gone before the final stopPlayback(), and a second call, such as the destructor's, returns
    // above.
    disposed_ = true;
    tasks_->dispose();
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    session_->stopPlayback();
}

// Runs for this session's own stops as well as for stops from elsewhere. It cancels whatever task
// is current, which is why prepare() begins its task only after calling session_->stop().
void WalkmanPlaybackSession::onAudioStopped()
{
    if (disposed_)
        return;
    tasks_->cancel();
    resetToIdle();
}

// ---- runs -------------------------------------------------------------------

QCoro::Task<AudioTask> WalkmanPlaybackSession::prepare(Mode mode, std::optional<int> index)
{
    tasks_->cancel();
    publish({.mode = Mode::idle, .phase = Phase::idle});
    // The stop listeners run inside this call.
    auto stopping = session_->stop();
    // Begun after the stop call above; a task begun earlier would be cancelled by onAudioStopped()
    // during that call.
    AudioTask task = tasks_->begin();
    try {
        auto stopped = task.token()->guard(std::move(stopping));
        co_await std::move(stopped);
    } catch (...) {
        // The task is handed back even when the wait was broken off, so callers must test
        // isCurrent() before going on.
        co_return task;
    }
    if (!isCurrent(task))
        co_return task;
    Changes changes{.currentRepeat = 1,
                    .mode = mode,
                    .phase = Phase::idle,
                    .currentSyllableIndex = -1,
                    .currentLetterIndex = 0};
    // Without an index, as for one-shot plays, the current word stays.
    changes.currentIndex = index;
    publish(changes);
    co_return task;
}

// The returned task ends only with the loop itself, so awaiting next() or selectIndex() lasts as
// long as the playing does.
QCoro::Task<void> WalkmanPlaybackSession::startAutomatic(int index)
{
    auto preparing = prepare(Mode::automatic, index);
    AudioTask task = co_await std::move(preparing);
    if (!isCurrent(task))
        co_return;
    // prepare() has already published the automatic mode, so it must be taken back when there is
    // nothing to play.
    if (playlist_.empty()) {
        resetToIdle();
        co_return;
    }
    auto running = runAutomatic(task);
    co_await std::move(running);
}

QCoro::Task<void> WalkmanPlaybackSession::runAutomatic(AudioTask task)
{
    // Passes that neither sounded nor paused, one after the other: a whole
    // round of them would spin without end.
    int silentPasses = 0;
    while (isCurrent(task)) {
        if (playlist_.empty())
            co_return;
        const quint64 stepsBefore = steps_;
        auto playing = playCurrentSequence(task);
        const bool finished = co_await std::move(playing);
        if (!finished || !isCurrent(task))
            co_return;
        // The repeat pause below does not count as a step, because stepsBefore is read again after
        // it. With 3 words played twice each, the sixth silent pass in a row ends the loop.
        silentPasses = steps_ == stepsBefore ? silentPasses + 1 : 0;
        if (silentPasses >= int(playlist_.size()) * std::max(1, state_.repeatCount)) {
            resetToIdle();
            co_return;
        }
        // With repeatCount 2, pass 1 is followed by the pause and pass 2; then 2 < 2 fails and the
        // next word starts at pass 1.
        if (state_.currentRepeat < state_.repeatCount) {
            auto pausing = wait(kRepeatPause, task);
            if (!co_await std::move(pausing))
                co_return;
            publish({.currentRepeat = state_.currentRepeat + 1,
                     .mode = Mode::automatic,
                     .phase = Phase::idle,
                     .currentSyllableIndex = -1,
                     .currentLetterIndex = 0});
        } else {
            publish({.currentIndex = state_.currentIndex + 1,
                     .currentRepeat = 1,
                     .mode = Mode::automatic,
                     .phase = Phase::idle,
                     .currentSyllableIndex = -1,
                     .currentLetterIndex = 0});
        }
    }
}

// Plays one pass and returns true when the loop may go on. With follow alone: word, pause,
// sentence, pause. With syllable alone and 3 pieces: word, the pieces, word again, no closing
// pause. With chinese alone: word, translation and two pauses, one after the translation and one
// at the end.
QCoro::Task<bool> WalkmanPlaybackSession::playCurrentSequence(AudioTask task)
{
    if (!isCurrent(task) || !state_.currentWord)
        co_return false;
    // Copied, because publish() replaces state_ while the letters are being spelled.
    const QString wordName = state_.currentWord->wordName.value_or(QString());
    const int pieces = int(state_.syllables.size());
    // A single piece counts as unsplit.
    const bool split = option_.syllable && pieces > 1;

    auto first = play(wordRequest(), Phase::firstWord, task);
    if (!co_await std::move(first))
        co_return false;
    if (split) {
        for (int piece = 0; piece < pieces; ++piece) {
            if (!isCurrent(task))
                co_return false;
            publish({.mode = Mode::automatic, .phase = Phase::syllable, .currentSyllableIndex = piece});
            auto sounding = playUrl(pieceRequest(piece), task);
            if (!co_await std::move(sounding))
                co_return false;
        }
    }
    if (!isCurrent(task))
        co_return false;
    if (option_.letter) {
        const QStringList spelled = letters(wordName);
        for (int at = 0; at < spelled.size(); ++at) {
            if (!isCurrent(task))
                co_return false;
            publish({.mode = Mode::automatic,
                     .phase = Phase::letter,
                     .currentSyllableIndex = -1,
                     .currentLetterIndex = at});
            auto spelling = play(letterRequest(spelled.at(at)), Phase::letter, task);
            if (!co_await std::move(spelling))
                co_return false;
        }
        auto pausing = waitOptionDelay(task);
        if (!co_await std::move(pausing))
            co_return false;
    } else if (split && !option_.chinese && !option_.follow) {
        auto again = play(wordRequest(), Phase::secondWord, task);
        if (!co_await std::move(again))
            co_return false;
    }
    if (!isCurrent(task))
        co_return false;
    if (option_.chinese) {
        auto translating = play(translationRequest(), Phase::translation, task);
        if (!co_await std::move(translating))
            co_return false;
        auto pausing = waitOptionDelay(task);
        if (!co_await std::move(pausing))
            co_return false;
    }
    if (!isCurrent(task))
        co_return false;
    if (option_.follow) {
        if (!option_.chinese && !option_.letter) {
            auto pausing = waitOptionDelay(task);
            if (!co_await std::move(pausing))
                co_return false;
        }
        auto reading = play(sentenceRequest(), Phase::sentence, task);
        if (!co_await std::move(reading))
            co_return false;
        auto pausing = waitOptionDelay(task);
        if (!co_await std::move(pausing))
            co_return false;
        co_return isCurrent(task);
    }
    if (split && !option_.chinese && !option_.letter)
        co_return true;
    auto pausing = waitOptionDelay(task);
    co_return co_await std::move(pausing);
}

// Used by the loop only, hence the fixed automatic mode. The phase is published even if the
// request is empty, so a phase without a clip still shows briefly.
QCoro::Task<bool> WalkmanPlaybackSession::play(Request request, Phase phase, AudioTask task)
{
    if (!isCurrent(task))
        co_return false;
    publish({.mode = Mode::automatic, .phase = phase});
    auto sounding = playUrl(std::move(request), task);
    co_return co_await std::move(sounding);
}

QCoro::Task<bool> WalkmanPlaybackSession::playUrl(Request request, AudioTask task)
{
    if (!isCurrent(task))
        co_return false;
    // A missing clip counts as played, so a word without some of its sounds does not end the loop.
    // It adds no step, which is what runAutomatic() counts on.
    if (!request)
        co_return true;
    ++steps_;
    PlayResult result = PlayResult::failed;
    try {
        auto sounding = task.playResult(std::move(*request));
        result = co_await std::move(sounding);
    } catch (...) {
        result = PlayResult::failed;
    }
    // A run that was replaced leaves the state alone, since it now belongs to the newer one. A
    // clip that did not complete in a live run resets to idle below and ends the loop.
    if (!isCurrent(task))
        co_return false;
    if (result == PlayResult::completed)
        co_return true;
    resetToIdle();
    co_return false;
}

QCoro::Task<bool> WalkmanPlaybackSession::wait(platform::Millis duration, AudioTask task)
{
    if (!isCurrent(task))
        co_return false;
    ++steps_;
    try {
        auto waiting = task.delay(duration);
        co_await std::move(waiting);
    } catch (...) {
        // Returns without touching a member, as the session may be gone by now.
        co_return false;
    }
    co_return isCurrent(task);
}

QCoro::Task<bool> WalkmanPlaybackSession::waitOptionDelay(AudioTask task)
{
    // `times` is used as seconds and held to 1 to 3: 0 waits 1000 ms, 5 waits 3000 ms.
    const qint64 seconds = std::clamp<qint64>(option_.times, 1, 3);
    return wait(platform::Millis(seconds * 1000), std::move(task));
}

QCoro::Task<void> WalkmanPlaybackSession::runManual(Mode mode)
{
    if (disposed_)
        co_return;
    auto preparing = prepare(mode, std::nullopt);
    AudioTask task = co_await std::move(preparing);
    if (!isCurrent(task))
        co_return;
    // Covers an empty playlist, for which publish() sets no word.
    if (!state_.currentWord) {
        resetToIdle();
        co_return;
    }
    const bool word = mode == Mode::word;
    publish({.mode = mode, .phase = word ? Phase::firstWord : Phase::sentence});
    if (Request request = word ? wordRequest() : sentenceRequest()) {
        try {
            auto sounding = task.playResult(std::move(*request));
            co_await std::move(sounding);
        } catch (...) {
        }
    }
    // A failed or missing clip also ends here, idle. If another run has begun meanwhile, its state
    // is left as it is.
    resetIfCurrent(task);
}

// ---- requests ---------------------------------------------------------------

WalkmanPlaybackSession::Request WalkmanPlaybackSession::requestOf(const std::optional<QString> &address,
                                                                  AudioPurpose purpose) const
{
    if (!address || address->isEmpty())
        return std::nullopt;
    AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{*address};
    request.purpose = purpose;
    // `interval` serves as the clip's speed. It is read as the request is built, so a changed
    // setting takes effect with the next clip.
    request.speed = walkmanPlayableSpeed(option_.interval);
    request.loop = false;
    return request;
}

WalkmanPlaybackSession::Request WalkmanPlaybackSession::wordRequest() const
{
    if (!state_.currentWord)
        return std::nullopt;
    const BookWordsWalkmanItemBean &word = *state_.currentWord;
    return requestOf(selectVoice(accent_, word.wordVoiceEn, word.wordVoiceUs), AudioPurpose::word);
}

WalkmanPlaybackSession::Request WalkmanPlaybackSession::sentenceRequest() const
{
    if (!state_.sentence)
        return std::nullopt;
    const DialogueContentBean &sentence = *state_.sentence;
    // selectVoice() takes the en voice before the us voice, as in wordRequest(); textVoice stands
    // in the us place.
    return requestOf(selectVoice(accent_, sentence.textVoiceEn, sentence.textVoice), AudioPurpose::sentence);
}

WalkmanPlaybackSession::Request WalkmanPlaybackSession::translationRequest() const
{
    if (!state_.currentWord)
        return std::nullopt;
    return requestOf(state_.currentWord->chineseVoice, AudioPurpose::instruction);
}

WalkmanPlaybackSession::Request WalkmanPlaybackSession::pieceRequest(int piece) const
{
    // The loop counts the pieces at the start of a pass, and configure() with another accent can
    // shorten the list before the pass ends. A piece beyond it gives no request and is skipped.
    if (piece < 0 || piece >= int(state_.syllables.size()))
        return std::nullopt;
    return requestOf(state_.syllables[size_t(piece)].letterVoice, AudioPurpose::instruction);
}

WalkmanPlaybackSession::Request WalkmanPlaybackSession::letterRequest(const QString &letter) const
{
    const std::optional<QString> clip = letterClip(letter);
    if (!clip)
        return std::nullopt;
    // Built here and not through requestOf(), because the clip is a bundled asset and not a URL;
    // speed and purpose match those of the syllable pieces.
    AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{*clip};
    request.purpose = AudioPurpose::instruction;
    request.speed = walkmanPlayableSpeed(option_.interval);
    request.loop = false;
    return request;
}

} // namespace movra::features::wordbook::walkman

#include "moc_walkman_playback_session.cpp"

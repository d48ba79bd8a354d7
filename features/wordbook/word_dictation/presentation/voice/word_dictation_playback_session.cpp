/*
 * Plays a queue of words as a chain of clips and pauses and publishes each step as a new state.
 * Each run, automatic or manual, begins in prepare, which cancels the old run, stops the audio and
 * hands out a new AudioTask. The steps of a run carry that task and check isCurrent after their
 * awaits, so an overtaken run ends without touching the state of the newer one. configure supplies
 * the queue and the settings and has to come before a run can play anything. Stops of the shared
 * audio session arrive through a listener and end the run too.
 */
#include "features/wordbook/word_dictation/presentation/voice/word_dictation_playback_session.h"

#include "core/config/app_config.h"
#include "core/outside_address/outside_address_rule.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <algorithm>
#include <utility>

namespace movra::features::wordbook::word_dictation {

using vanto_audio::AudioPurpose;
using vanto_audio::AudioTask;
using vanto_audio::PlayResult;
using Phase = DictationPlaybackPhase;

namespace {

// Clips play once at normal speed; only the address and the purpose differ.
vanto_audio::AudioRequest dictationRequest(const QString &url, AudioPurpose purpose)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = purpose;
    request.speed = 1.0;
    request.loop = false;
    return request;
}

// The host's file as the media rule fetches it; "" for no host or a refused one.
QString dictationPromptUrl(const QString &file, const std::optional<QString> &host)
{
    const QString url = core::staticResourceUrl(file, host);
    if (url.isEmpty())
        return {};
    const auto address = core::mediaFetchAddress(QUrl(url), core::buildAllowsLoopbackHttp());
    return address ? address->toString() : QString();
}

// Returns a copy, empty when the word has no split, so the syllable loop does not depend on a
// state that may be replaced while it waits.
std::vector<BookUnitWordsSyllableSplitDataBean> dictationSyllables(const UserBookWordsStudyItemBean &word)
{
    if (!word.enSyllableSplitData || !word.enSyllableSplitData->letterSplitDataList)
        return {};
    return *word.enSyllableSplitData->letterSplitDataList;
}

// Turns a cancelled task into the result interrupted, so callers compare one value and need no
// catch of their own.
QCoro::Task<PlayResult> dictationPlayResult(AudioTask task, vanto_audio::AudioRequest request)
{
    try {
        co_return co_await task.playResult(std::move(request));
    } catch (const vanto_audio::AudioTaskCancelled &) {
        co_return PlayResult::interrupted;
    }
}

} // namespace

WordDictationPlaybackSession::WordDictationPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                           int soundIndex, std::function<void()> onComplete,
                                                           std::optional<QString> staticResourceBaseUrl,
                                                           QObject *parent)
    : QObject(parent), session_(std::move(session)), onComplete_(std::move(onComplete)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    startPrompt_ = dictationPromptUrl(QStringLiteral("startPlayingVoice.mp3"), staticResourceBaseUrl);
    endPrompt_ = dictationPromptUrl(QStringLiteral("endPlayingVoice.mp3"), staticResourceBaseUrl);
    auto initial = std::make_shared<WordDictationPlaybackState>();
    // Out-of-range choices go to the nearest sound: -1 becomes 0 and 5 becomes 2.
    initial->sound = static_cast<DictationSound>(std::clamp(soundIndex, 0, 2));
    state_ = std::move(initial);
    // The listener holds a guarded pointer, because the audio session is shared and may outlive
    // this object.
    Self self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onAudioStopped();
    });
}

WordDictationPlaybackSession::~WordDictationPlaybackSession() { dispose(); }

// ---- shared steps ------------------------------------------------------------

bool WordDictationPlaybackSession::isCurrent(const Self &self, const AudioTask &task)
{
    // self is tested first, since the object may have been deleted during an await; being static,
    // the check can be made even then.
    return self && !self->disposed_ && task.isActive();
}

int WordDictationPlaybackSession::safeIndex(int index) const
{
    // An empty queue gives 0. With five words, 9 becomes 4 and -1 becomes 0.
    if (list_.empty())
        return 0;
    return std::clamp(index, 0, static_cast<int>(list_.size()) - 1);
}

void WordDictationPlaybackSession::publish(const Change &change)
{
    if (disposed_)
        return;
    // The change goes into a copy, so a state someone already holds stays as it was. Fields
    // missing from the change keep their value.
    auto next = std::make_shared<WordDictationPlaybackState>(*state_);
    next->currentIndex = safeIndex(change.currentIndex.value_or(state_->currentIndex));
    next->currentPass = change.currentPass.value_or(state_->currentPass);
    next->phase = change.phase.value_or(state_->phase);
    next->showSyllable = change.showSyllable.value_or(state_->showSyllable);
    next->sound = change.sound.value_or(state_->sound);
    next->syllableIndex = change.syllableIndex.value_or(state_->syllableIndex);
    // The word is taken from the queue on every publish, so it follows the index and also a
    // replaced list, even when the change is empty.
    if (list_.empty())
        next->currentWord.reset();
    else
        next->currentWord = list_[static_cast<std::size_t>(next->currentIndex)];
    state_ = std::move(next);
    emit stateChanged();
}

void WordDictationPlaybackSession::resetIfCurrent(const AudioTask &task)
{
    // An overtaken task must not write idle over the phase of the run that replaced it.
    if (isCurrent(Self(this), task))
        publish({.phase = Phase::idle, .syllableIndex = -1});
}

bool WordDictationPlaybackSession::sameQueue(const std::vector<UserBookWordsStudyItemBean> &list) const
{
    // Equal means the same ids in the same order and number. A change in other fields, such as a
    // collect mark, does not make a new queue.
    return std::equal(list.begin(), list.end(), list_.begin(), list_.end(),
                      [](const auto &a, const auto &b) { return a.autoId == b.autoId; });
}

// False means the run is over, whether the pause was cancelled or the task went stale by its end.
QCoro::Task<bool> WordDictationPlaybackSession::wait(platform::Millis duration, AudioTask task)
{
    Self self(this);
    try {
        co_await task.delay(duration);
    } catch (const vanto_audio::AudioTaskCancelled &) {
        co_return false;
    }
    co_return isCurrent(self, task);
}

QCoro::Task<bool> WordDictationPlaybackSession::playUrl(QString url, AudioPurpose purpose, Phase phase, AudioTask task)
{
    Self self(this);
    if (!isCurrent(self, task))
        co_return false;
    publish({.phase = phase});
    // A missing recording counts as played: the phase is shown and the run goes on to its next
    // step.
    if (url.isEmpty())
        co_return true;
    const PlayResult result = co_await dictationPlayResult(task, dictationRequest(url, purpose));
    if (!isCurrent(self, task))
        co_return false;
    if (result == PlayResult::completed)
        co_return true;
    // A clip that failed while the task is current returns the state to idle; the false then ends
    // the caller's run.
    resetIfCurrent(task);
    co_return false;
}

QCoro::Task<bool> WordDictationPlaybackSession::playEnglish(UserBookWordsStudyItemBean word, AudioTask task)
{
    // The pronunciation type is read at each call, so another type counts from the next English
    // clip on.
    return playUrl(selectVoice(audioType_, word.voiceEn, word.voice), AudioPurpose::word, Phase::english,
                   std::move(task));
}

QCoro::Task<bool> WordDictationPlaybackSession::playChinese(UserBookWordsStudyItemBean word, AudioTask task)
{
    return playUrl(word.chineseVoice.value_or(QString()), AudioPurpose::instruction, Phase::chinese,
                   std::move(task));
}

// ---- runs --------------------------------------------------------------------

QCoro::Task<AudioTask> WordDictationPlaybackSession::prepare(int position)
{
    Self self(this);
    // The old run ends before the stop, so the stop's listeners cannot end
    // the new task.
    tasks_->cancel();
    publish({.phase = Phase::idle, .syllableIndex = -1});
    auto stopping = session_->stop();
    AudioTask task = tasks_->begin();
    try {
        // Waiting through the task lets a newer call break off the wait. The task is returned in
        // that case too, so callers must check isCurrent before using it.
        co_await task.resolve([&stopping] { return std::move(stopping); });
    } catch (const vanto_audio::AudioTaskCancelled &) {
        co_return task;
    }
    if (!isCurrent(self, task))
        co_return task;
    // The position moves only after the stop is done, so a run overtaken before that does not move
    // the shown word.
    publish({.currentIndex = position, .currentPass = 1, .phase = Phase::idle, .showSyllable = false,
             .syllableIndex = -1});
    co_return task;
}

// Plays the current word once: only Chinese for the Chinese sound, otherwise English, then the
// syllables if asked for, then Chinese unless the sound is English only. False tells the caller to
// end the run.
QCoro::Task<bool> WordDictationPlaybackSession::playOnePass(AudioTask task, bool withSyllables)
{
    Self self(this);
    if (!state_->currentWord)
        co_return false;
    // Copied, so the whole pass stays with one word even if the state is replaced during a clip.
    const UserBookWordsStudyItemBean word = *state_->currentWord;
    if (state_->sound == DictationSound::chinese)
        co_return co_await playChinese(word, task);
    if (!co_await playEnglish(word, task))
        co_return false;
    if (!self)
        co_return false;
    const auto syllables = dictationSyllables(word);
    // A split with a single part is skipped; at least two are needed for the loop.
    if (withSyllables && form_.syllable && syllables.size() > 1) {
        for (std::size_t i = 0; i < syllables.size(); ++i) {
            if (!isCurrent(self, task))
                co_return false;
            publish({.phase = Phase::syllable, .showSyllable = true, .syllableIndex = static_cast<int>(i)});
            const QString voice = syllables[i].letterVoice.value_or(QString());
            // A syllable without a recording is still shown, for the length of kSilentSyllable.
            const bool went = voice.isEmpty()
                ? co_await wait(kSilentSyllable, task)
                : co_await playUrl(voice, AudioPurpose::instruction, Phase::syllable, task);
            if (!went)
                co_return false;
        }
        // Clears only the marked syllable; showSyllable stays on.
        publish({.syllableIndex = -1});
    }
    if (state_->sound == DictationSound::english)
        co_return true;
    co_return co_await playChinese(word, task);
}

// Runs the queue from position. With two words, times 2 and automatic on, from index 0: start
// prompt, word 0, kPassPause, word 0, the interval, word 1, kPassPause, word 1, end prompt,
// onComplete_. With automatic off it stops after the second pass of word 0.
QCoro::Task<void> WordDictationPlaybackSession::startAutomatic(int position)
{
    Self self(this);
    const AudioTask task = co_await prepare(position);
    if (!isCurrent(self, task))
        co_return;
    if (list_.empty()) {
        resetIfCurrent(task);
        co_return;
    }
    while (isCurrent(self, task)) {
        // Only the first pass of the first word gets the start prompt, so a run begun at a later
        // word opens with the word itself.
        if (state_->currentIndex == 0 && state_->currentPass == 1) {
            if (!co_await playUrl(startPrompt_, AudioPurpose::instruction, Phase::starting, task))
                co_return;
        }
        if (!co_await playOnePass(task, true) || !self)
            co_return;
        // Worked out after the pass, because configure may have replaced the list or the settings
        // while the clips played.
        const bool lastWord = state_->currentIndex >= static_cast<int>(list_.size()) - 1;
        if (state_->currentPass < form_.times) {
            if (!co_await wait(kPassPause, task))
                co_return;
            publish({.currentPass = state_->currentPass + 1});
        } else if (form_.automatic && !lastWord) {
            // The interval is in seconds: 3 gives 3000 ms. Widening to qint64 first keeps the
            // product from overflowing an int.
            if (!co_await wait(platform::Millis(qint64(form_.interval) * 1000), task))
                co_return;
            publish({.currentIndex = state_->currentIndex + 1, .currentPass = 1, .showSyllable = false});
        } else if (form_.automatic) {
            // A failed end prompt still ends the dictation; only a run that
            // was interrupted stops without the callback.
            PlayResult result = PlayResult::completed;
            if (!endPrompt_.isEmpty())
                result = co_await dictationPlayResult(task, dictationRequest(endPrompt_, AudioPurpose::instruction));
            if (result == PlayResult::interrupted || !isCurrent(self, task))
                co_return;
            resetIfCurrent(task);
            // Checked again because publishing idle runs the stateChanged handlers, which may
            // start another run or dispose of this object.
            if (isCurrent(self, task) && onComplete_)
                onComplete_();
            co_return;
        } else {
            resetIfCurrent(task);
            co_return;
        }
    }
}

QCoro::Task<void> WordDictationPlaybackSession::startManual(int position)
{
    Self self(this);
    const AudioTask task = co_await prepare(position);
    if (!isCurrent(self, task))
        co_return;
    // A manual step is one pass without syllables, prompts or repeats, and it does not move on.
    // Its result is not needed, as the state returns to idle either way.
    co_await playOnePass(task, false);
    if (self)
        resetIfCurrent(task);
}

// ---- operations --------------------------------------------------------------

QCoro::Task<void> WordDictationPlaybackSession::start() { return startAutomatic(state_->currentIndex); }

// Starting from index 0 brings the start prompt back.
QCoro::Task<void> WordDictationPlaybackSession::replay() { return startAutomatic(0); }

QCoro::Task<void> WordDictationPlaybackSession::stop()
{
    // Cancelled first, so a run that wakes up during the stop already finds its task inactive. The
    // index stays, so start resumes at the same word with pass 1.
    tasks_->cancel();
    if (!disposed_)
        publish({.currentPass = 1, .phase = Phase::idle, .syllableIndex = -1});
    // The local copy keeps the audio session alive if this object is deleted during the wait.
    const auto session = session_;
    co_await session->stop();
}

QCoro::Task<void> WordDictationPlaybackSession::next()
{
    Self self(this);
    if (list_.empty())
        co_return;
    // With five words, index 3 goes on to 4; at index 4 the dictation stops and counts as
    // complete.
    if (state_->currentIndex < static_cast<int>(list_.size()) - 1) {
        co_await startManual(state_->currentIndex + 1);
        co_return;
    }
    co_await stop();
    if (self && !self->disposed_ && onComplete_)
        onComplete_();
}

QCoro::Task<void> WordDictationPlaybackSession::previous()
{
    // At the first word this does nothing, not even a stop; an empty queue also has index 0.
    if (state_->currentIndex != 0)
        co_await startManual(state_->currentIndex - 1);
}

QCoro::Task<void> WordDictationPlaybackSession::selectIndex(int index)
{
    Self self(this);
    if (index < 0 || index >= static_cast<int>(list_.size()))
        co_return;
    // Must be read before stop, which sets the phase to idle.
    const bool wasPlaying = state_->playing();
    co_await stop();
    if (!self || disposed_)
        co_return;
    publish({.currentIndex = index, .currentPass = 1, .showSyllable = false});
    if (wasPlaying)
        co_await startAutomatic(index);
}

QCoro::Task<void> WordDictationPlaybackSession::changeSound(int index)
{
    Self self(this);
    if (index < 0 || index >= 3)
        co_return;
    // Playback is not resumed here; the new sound is used by the next run.
    co_await stop();
    if (!self || disposed_)
        co_return;
    publish({.showSyllable = false, .sound = static_cast<DictationSound>(index)});
}

void WordDictationPlaybackSession::configure(const DictationForm &form, int initialIndex,
                                             std::vector<UserBookWordsStudyItemBean> list)
{
    if (disposed_)
        return;
    // Compared before the move, which replaces the old queue.
    const bool same = sameQueue(list);
    list_ = std::move(list);
    form_ = form;
    const int start = safeIndex(initialIndex);
    if (!same) {
        // Not awaited, but a QCoro task runs at once up to its first suspension, so the old run is
        // cancelled and its idle state published before the new start index is set.
        [[maybe_unused]] auto stopping = stop();
        publish({.currentIndex = start, .currentPass = 1, .showSyllable = false});
    } else {
        // For the same queue a run in progress goes on and initialIndex is not used. The empty
        // change picks up the current word from the new list.
        publish({});
    }
}

void WordDictationPlaybackSession::clearItems()
{
    // A repeated call neither stops the audio nor signals a change.
    if (list_.empty())
        return;
    // Cleared before the stop, so the state published there no longer carries a word.
    list_.clear();
    [[maybe_unused]] auto stopping = stop();
    publish({.currentIndex = 0, .currentPass = 1, .showSyllable = false});
}

void WordDictationPlaybackSession::onAudioStopped()
{
    if (disposed_)
        return;
    // The session is already stopping, so only the run and the state need to follow; calling stop
    // here would ask for the same stop again.
    tasks_->cancel();
    publish({.currentPass = 1, .phase = Phase::idle, .syllableIndex = -1});
}

void WordDictationPlaybackSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so publish and onAudioStopped do nothing from here on. The destructor calls this
    // too, and the flag makes a second call harmless.
    disposed_ = true;
    tasks_->dispose();
    // Removed before the playback is stopped, so that stop is not reported back to this object.
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    session_->stopPlayback();
}

} // namespace movra::features::wordbook::word_dictation

#include "moc_word_dictation_playback_session.cpp"

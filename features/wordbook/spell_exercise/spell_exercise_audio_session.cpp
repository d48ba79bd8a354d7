/*
 * Plays the spelling page's sounds as sequences on one shared audio session. Each public play
 * method wraps its steps in a coroutine body and gives it to runSequence, which hands it to the
 * task controller; the private helpers then play single clips under that same task. Between two
 * clips a body checks that this object still exists and that its task is still active.
 * playingWord_ follows word clips only, and once disposed_ is set no new sound starts.
 */
#include "features/wordbook/spell_exercise/spell_exercise_audio_session.h"

#include "features/wordbook/shared/plain_clip_name.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/audio_assets.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::spell_exercise {

namespace {

using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;
using vanto_audio::AudioTask;
using vanto_audio::PlayResult;

AudioRequest spellRequest(vanto_audio::AudioSource source, AudioPurpose purpose)
{
    AudioRequest request;
    request.source = std::move(source);
    request.purpose = purpose;
    return request;
}

// Typed answers and tile answers have separate clip pairs; `typed` picks the pair and `correct`
// the clip in it.
const char *answerClip(bool correct, bool typed)
{
    if (correct)
        return typed ? "assets/mp3/success-1.mp3" : "assets/mp3/ding.mp3";
    return typed ? "assets/mp3/failure-1.mp3" : "assets/mp3/failure.mp3";
}

} // namespace

// tasks_ is built from the member session_, because the parameter has been moved from by then.
// session_ must therefore stay declared before tasks_.
SpellExerciseAudioSession::SpellExerciseAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                     QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    // The session is shared and may outlive this object, so the listener holds a guarded pointer
    // instead of a bare `this`. It ends the running sequence when the session is stopped from
    // elsewhere.
    QPointer<SpellExerciseAudioSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self) {
            self->tasks_->cancel();
            self->setPlayingWord(false);
        }
    });
}

SpellExerciseAudioSession::~SpellExerciseAudioSession() { dispose(); }

QString SpellExerciseAudioSession::wordUrl(const SpellExerciseState &state, WordAudioType type)
{
    const QString &mode = state.form.name;
    if (!state.currentObj || mode == QStringLiteral("不播报"))
        return {};
    const auto &word = *state.currentObj;
    // On the syllable board the word's sound comes from the syllable data, whatever voice type is
    // asked for. When that data or its address is missing the result is empty; there is no
    // fallback to the ordinary voice.
    if (mode == QStringLiteral("英文")) {
        if (state.showCurrentTypeId != kSyllableTiles)
            return selectVoice(type, word.voiceEn, word.voice);
        return word.enSyllableSplitData ? word.enSyllableSplitData->wordVoice.value_or(QString()) : QString();
    }
    if (mode == QStringLiteral("中文"))
        return word.chineseVoice.value_or(QString());
    return {};
}

QCoro::Task<void> SpellExerciseAudioSession::runSequence(std::function<QCoro::Task<void>(AudioTask)> body)
{
    // A sequence that has lost its task leaves without touching the flag, so the flag is reset
    // here before the next sequence starts.
    setPlayingWord(false);
    if (disposed_)
        co_return;
    auto running = tasks_->run(std::move(body));
    co_await std::move(running);
}

QCoro::Task<void> SpellExerciseAudioSession::playWordIn(AudioTask task, QString url)
{
    setPlayingWord(true);
    auto request = spellRequest(vanto_audio::UrlAudioSource{url}, AudioPurpose::word);
    auto playing = task.playResult(std::move(request));
    co_await std::move(playing);
    // By now a newer sequence may have set the flag for its own word; without this check the old
    // one would switch it off.
    if (task.isActive())
        setPlayingWord(false);
}

QCoro::Task<void> SpellExerciseAudioSession::playWord(SpellExerciseState state, WordAudioType type,
                                                      bool continueWithSplit)
{
    // The body can start or resume after this object is gone, hence the guarded pointer. The state
    // is moved into the body, so later changes on the page do not alter a running sequence.
    QPointer<SpellExerciseAudioSession> self(this);
    auto body = [self, state = std::move(state), type, continueWithSplit](AudioTask task) -> QCoro::Task<void> {
        if (!self || self->disposed_)
            co_return;
        const QString url = wordUrl(state, type);
        // A word without an address still silences whatever the session is playing.
        if (url.isEmpty()) {
            auto stopping = task.session()->stop();
            co_await std::move(stopping);
            co_return;
        }
        self->setPlayingWord(true);
        auto request = spellRequest(vanto_audio::UrlAudioSource{url}, AudioPurpose::word);
        auto playing = task.playResult(std::move(request));
        const PlayResult result = co_await std::move(playing);
        // The pointer is tested first, since the wait may have outlasted the object. An inactive
        // task leaves the flag to whoever replaced it.
        if (!self || !task.isActive())
            co_return;
        self->setPlayingWord(false);
        // The split follows only a clip that played to its end; an interrupted word stops the
        // sequence here. It uses the same task, so a new sound ends word and split together.
        if (continueWithSplit && result == PlayResult::completed && state.form.hint && state.selectOptions.size() > 1) {
            auto split = self->playSplitIn(task, state, type, std::nullopt);
            co_await std::move(split);
        }
    };
    auto running = runSequence(std::move(body));
    co_await std::move(running);
}

QCoro::Task<void> SpellExerciseAudioSession::playSplitIn(AudioTask task, SpellExerciseState state, WordAudioType type,
                                                         std::optional<int> cursorIndex)
{
    if (disposed_ || !task.isActive())
        co_return;
    // An explicit index wins over the state's cursor. A negative index means no box is selected,
    // for example -1 once the board is full, and nothing is played.
    const int index = cursorIndex.value_or(state.selectCursorIndex);
    if (!state.currentObj || index < 0)
        co_return;
    const auto &word = *state.currentObj;
    const auto at = static_cast<std::size_t>(index);
    std::optional<vanto_audio::AudioSource> source;
    if (state.showCurrentTypeId == kSyllableTiles) {
        // The conditional yields a temporary copy of the optional list, which the const reference
        // keeps alive to the end of the branch.
        const auto &pieces = word.enSyllableSplitData ? word.enSyllableSplitData->letterSplitDataList : std::nullopt;
        // An index past the pieces leaves the session untouched, unlike a piece without a usable
        // voice, which falls through to the stop below. With 3 pieces, index 3 returns here.
        if (!pieces || at >= pieces->size())
            co_return;
        if (const QString voice = (*pieces)[at].letterVoice.value_or(QString()); !voice.isEmpty())
            source = vanto_audio::UrlAudioSource{voice};
    } else if (state.showCurrentTypeId == kPhonicsTiles) {
        const auto &pieces =
            word.exercisePhonicsSplitData ? word.exercisePhonicsSplitData->letterSplitDataList : std::nullopt;
        if (!pieces || at >= pieces->size())
            co_return;
        // The clip name comes from the server: only a plain name reaches the
        // asset path.
        const QString clip = (*pieces)[at].letterSymbolFile.value_or(QString());
        if (isPlainClipName(clip)) {
            const QString folder = type == WordAudioType::en ? QStringLiteral("man") : QStringLiteral("woman");
            source = vanto_audio::AssetAudioSource{vanto_audio::AudioAssets::voice(folder, clip)};
        }
    }
    if (!task.isActive())
        co_return;
    if (source) {
        auto request = spellRequest(std::move(*source), AudioPurpose::instruction);
        auto playing = task.playResult(std::move(request));
        co_await std::move(playing);
    } else {
        // Reached when the piece has no voice, the clip name is refused, or the board has neither
        // syllable nor phonics tiles.
        auto stopping = task.session()->stop();
        co_await std::move(stopping);
    }
}

QCoro::Task<PlayResult> SpellExerciseAudioSession::playAssetIn(AudioTask task, QString asset)
{
    // Reported as interrupted so that callers waiting for a completed clip take no further step.
    if (disposed_)
        co_return PlayResult::interrupted;
    auto request = spellRequest(vanto_audio::AssetAudioSource{asset}, AudioPurpose::feedback);
    auto playing = task.playResult(std::move(request));
    co_return co_await std::move(playing);
}

QCoro::Task<void> SpellExerciseAudioSession::playCurrentSplit(SpellExerciseState state, WordAudioType type,
                                                              std::optional<int> cursorIndex)
{
    QPointer<SpellExerciseAudioSession> self(this);
    auto body = [self, state = std::move(state), type, cursorIndex](AudioTask task) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto split = self->playSplitIn(task, state, type, cursorIndex);
        co_await std::move(split);
    };
    auto running = runSequence(std::move(body));
    co_await std::move(running);
}

QCoro::Task<void> SpellExerciseAudioSession::playKeyPress()
{
    QPointer<SpellExerciseAudioSession> self(this);
    auto body = [self](AudioTask task) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto playing = self->playAssetIn(task, QStringLiteral("assets/mp3/press2.mp3"));
        co_await std::move(playing);
    };
    auto running = runSequence(std::move(body));
    co_await std::move(running);
}

QCoro::Task<void> SpellExerciseAudioSession::playLetterFeedback(SpellExerciseState state, WordAudioType type,
                                                                bool success)
{
    QPointer<SpellExerciseAudioSession> self(this);
    auto body = [self, state = std::move(state), type, success](AudioTask task) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto playing = self->playAssetIn(task, success ? QStringLiteral("assets/mp3/letter_success.mp3")
                                                       : QStringLiteral("assets/mp3/letter_failure.mp3"));
        const PlayResult result = co_await std::move(playing);
        // The cursor is the one in the copied state. It is -1 when no empty box was left, and then
        // the sequence ends with the click.
        if (!self || result != PlayResult::completed || !task.isActive() || !state.form.hint
            || state.selectCursorIndex == -1)
            co_return;
        auto split = self->playSplitIn(task, state, type, std::nullopt);
        co_await std::move(split);
    };
    auto running = runSequence(std::move(body));
    co_await std::move(running);
}

QCoro::Task<void> SpellExerciseAudioSession::playAnswerFeedback(SpellExerciseState state, WordAudioType type,
                                                                bool correct, bool typed)
{
    QPointer<SpellExerciseAudioSession> self(this);
    auto body = [self, state = std::move(state), type, correct, typed](AudioTask task) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto playing = self->playAssetIn(task, QString::fromLatin1(answerClip(correct, typed)));
        const PlayResult result = co_await std::move(playing);
        // A wrong answer ends with its clip. A right one goes on to the word only if the clip was
        // heard to its end.
        if (!self || !correct || result != PlayResult::completed || !task.isActive())
            co_return;
        const QString url = wordUrl(state, type);
        if (url.isEmpty())
            co_return;
        auto word = self->playWordIn(task, url);
        co_await std::move(word);
    };
    auto running = runSequence(std::move(body));
    co_await std::move(running);
}

void SpellExerciseAudioSession::stop()
{
    // The task is cancelled before playback stops, so a sequence woken by the stop finds itself
    // inactive and does not start its next clip.
    tasks_->cancel();
    setPlayingWord(false);
    if (!disposed_)
        session_->stopPlayback();
}

void SpellExerciseAudioSession::dispose()
{
    if (disposed_)
        return;
    // The listener is removed before playback stops, so this object's own stop does not call back
    // into it. The flag must be cleared before disposed_ is set, because setPlayingWord does
    // nothing afterwards.
    tasks_->dispose();
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    session_->stopPlayback();
    setPlayingWord(false);
    disposed_ = true;
}

void SpellExerciseAudioSession::setPlayingWord(bool playing)
{
    // Emits only on a real change, so repeated resets cause no extra signals.
    if (disposed_ || playingWord_ == playing)
        return;
    playingWord_ = playing;
    emit playingWordChanged(playingWord_);
}

} // namespace movra::features::wordbook::spell_exercise

#include "moc_spell_exercise_audio_session.cpp"

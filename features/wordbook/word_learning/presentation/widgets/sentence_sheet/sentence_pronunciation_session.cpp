/*
 * Merges two sources into one sheet state: voice session changes arrive through mirror(), while
 * scores, score clearing and the translation switch are written directly. Both go through
 * setState(), which signals only real changes. An attempt runs recordingChanged(true),
 * recordingChanged(false), then submit(), which suspends during the evaluation and must check
 * afterwards that the session still exists and is not disposed.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_session.h"

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_score_text.h"
#include "vanto_audio/src/voice/pronunciation_session.h"

#include <QPointer>

namespace movra::features::wordbook {

namespace {

// A playback kind without a counterpart in the sheet is shown as none.
SentencePlayback sentenceSheetPlaybackOf(vanto_audio::PronunciationPlayback playback)
{
    switch (playback) {
    case vanto_audio::PronunciationPlayback::standard:
        return SentencePlayback::standard;
    case vanto_audio::PronunciationPlayback::recording:
        return SentencePlayback::recording;
    default:
        return SentencePlayback::none;
    }
}

// A score text as a whole number (fractions rounded half up), -1 when absent
// or not a number.
int sentenceSheetScore(const std::optional<QString> &text)
{
    return wordLearningScoreFromText(text).value_or(-1);
}

} // namespace

SentencePronunciationSession::SentencePronunciationSession(std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                                           Evaluate evaluate, QString evaluationText, QObject *parent)
    : QObject(parent)
    , evaluationText_(std::move(evaluationText))
    , voice_(std::make_unique<Voice>(std::move(audioSession),
                                     std::make_shared<vanto_audio::CallbackEvaluationGateway<shared::VoiceEvaluationBean>>(
                                         std::move(evaluate))))
{
    // The voice state is not copied here, so state_ keeps its defaults until the first signal
    // arrives.
    connect(voice_.get(), &vanto_audio::PronunciationSessionBase::stateChanged, this,
            [this](const vanto_audio::PronunciationSessionState &voice) { mirror(voice); });
}

SentencePronunciationSession::~SentencePronunciationSession()
{
    dispose();
}

void SentencePronunciationSession::setState(const SentenceVoiceState::Changes &changes)
{
    if (disposed_)
        return;
    // Built aside and compared first, so a change without effect, such as clearing scores that are
    // already -1, does not make the view read everything again.
    SentenceVoiceState next = state_.copyWith(changes);
    if (next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged();
}

void SentencePronunciationSession::mirror(const vanto_audio::PronunciationSessionState &voice)
{
    // Scores and the translation switch stay unset here, so they survive a voice change: a score
    // of 80 is still 80 when playback starts.
    SentenceVoiceState::Changes changes{.recording = voice.recording,
                                        .evaluating = voice.evaluating,
                                        .playback = sentenceSheetPlaybackOf(voice.playback)};
    changes.recordedPath = voice.recordedPath;
    setState(changes);
}

void SentencePronunciationSession::recordingChanged(bool active)
{
    if (disposed_)
        return;
    if (active) {
        voice_->recordingStarted();
        setState({.clearScore = true});
    } else {
        voice_->recordingStopped(true, true);
    }
}

QCoro::Task<bool> SentencePronunciationSession::submit(QString recordingPath)
{
    if (disposed_)
        co_return false;
    if (recordingPath.isEmpty() || evaluationText_.isEmpty()) {
        // The stop has already announced a recording that awaits its evaluation, so the voice
        // session must be told that none will follow.
        voice_->recordingFailed();
        co_return false;
    }
    QPointer<SentencePronunciationSession> self(this);
    auto evaluating = voice_->evaluateRecording(
        vanto_audio::VoiceEvaluationRequest::sentence(std::move(recordingPath), evaluationText_));
    const std::optional<shared::VoiceEvaluationBean> result = co_await std::move(evaluating);
    // The sheet may have closed during the wait. self has to be tested first, since disposed_
    // cannot be read from a destroyed object.
    if (!self || self->disposed_ || !result)
        co_return false;
    // A result counts as scored even when some of its texts are missing or unreadable: those are
    // stored as -1 and the method still returns true.
    self->setState({.score = sentenceSheetScore(result->score),
                    .completion = sentenceSheetScore(result->pronCompletion),
                    .accuracy = sentenceSheetScore(result->pronAccuracy),
                    .fluency = sentenceSheetScore(result->pronFluency)});
    co_return true;
}

void SentencePronunciationSession::recordingFailed()
{
    if (disposed_)
        return;
    voice_->recordingFailed();
    // Needed besides the voice call, because mirror() never touches the scores.
    setState({.clearScore = true});
}

QCoro::Task<void> SentencePronunciationSession::playStandard(QString address)
{
    if (disposed_ || address.isEmpty())
        co_return;
    vanto_audio::AudioRequest request{vanto_audio::UrlAudioSource{std::move(address)},
                                      vanto_audio::AudioPurpose::sentence, 1.0, false};
    co_await voice_->playReference(std::move(request));
}

QCoro::Task<void> SentencePronunciationSession::playRecording()
{
    // The optional is tested before it is dereferenced; a path that is present but empty also
    // counts as no recording.
    if (disposed_ || !state_.recordedPath || state_.recordedPath->isEmpty())
        co_return;
    co_await voice_->playRecording(*state_.recordedPath);
}

void SentencePronunciationSession::toggleTranslate()
{
    // The new value differs from the old one, so this signals each time until disposal, when
    // setState() ignores it.
    setState({.showTranslation = !state_.showTranslation});
}

void SentencePronunciationSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so that a call coming back during the shutdown returns at once. The disconnect
    // precedes the voice session's dispose() so that its closing changes are not mirrored, and the
    // sheet keeps its last state.
    disposed_ = true;
    disconnect(voice_.get(), nullptr, this, nullptr);
    voice_->dispose();
}

} // namespace movra::features::wordbook

#include "moc_sentence_pronunciation_session.cpp"

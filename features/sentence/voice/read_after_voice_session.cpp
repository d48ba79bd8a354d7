/*
 * Drives a read-after attempt through a pronunciation session and republishes a reduced copy of
 * its state. Recording start and stop are reported by the caller; submit() then evaluates the
 * file, starts a feedback clip chosen by the score and answers the result. After dispose() the
 * calls do nothing and the last mirrored state stays.
 */
#include "features/sentence/voice/read_after_voice_session.h"

#include "features/sentence/voice/sentence_evaluation_words.h"

#include "vanto_audio/src/voice/pronunciation_session.h"

#include <QPointer>

namespace movra::features::sentence {

QString ReadAfterVoiceState::playbackName() const
{
    // A temporary state is filled with just the playback value to reuse the voice session's own
    // naming.
    vanto_audio::PronunciationSessionState voice;
    voice.playback = playback;
    return voice.playbackName();
}

ReadAfterVoiceSession::ReadAfterVoiceSession(std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                             Evaluate evaluate, OnError onError, Options options, QObject *parent)
    : QObject(parent)
{
    vanto_audio::PronunciationSessionBase::Options voiceOptions;
    voiceOptions.followPositions = options.followPositions;
    voiceOptions.followErrors = options.followErrors;
    voiceOptions.onEvaluationError = std::move(onError);
    voice_ = std::make_unique<Voice>(
        std::move(audioSession),
        std::make_shared<vanto_audio::CallbackEvaluationGateway<shared::VoiceEvaluationBean>>(std::move(evaluate)),
        std::move(voiceOptions));
    connect(voice_.get(), &vanto_audio::PronunciationSessionBase::stateChanged, this,
            [this](const vanto_audio::PronunciationSessionState &voice) { mirror(voice); });
}

ReadAfterVoiceSession::~ReadAfterVoiceSession()
{
    // Runs while voice_ still exists; after an earlier explicit dispose() it does nothing.
    dispose();
}

void ReadAfterVoiceSession::mirror(const vanto_audio::PronunciationSessionState &voice)
{
    if (disposed_)
        return;
    // Built by position, so the order must follow the member order of ReadAfterVoiceState: the
    // first three are all bools, and a swap would compile unnoticed.
    state_ = ReadAfterVoiceState{voice.recording, voice.validRecording, voice.evaluating, voice.playback};
    emit stateChanged();
}

void ReadAfterVoiceSession::startRecording()
{
    if (!disposed_)
        voice_->recordingStarted();
}

void ReadAfterVoiceSession::stopRecording(bool validRecording)
{
    if (!disposed_)
        voice_->recordingStopped(validRecording, validRecording);
}

QCoro::Task<std::optional<shared::VoiceEvaluationBean>> ReadAfterVoiceSession::submit(QString recordedPath,
                                                                                      QString sentenceText)
{
    if (disposed_)
        co_return std::nullopt;
    // The valid flag comes from the mirrored state, so stopRecording(true) has to come before
    // submit(). A refusal also tells the voice session that there is no valid recording.
    if (!state_.validRecording || recordedPath.isEmpty() || sentenceText.isEmpty()) {
        voice_->recordingStopped(false);
        co_return std::nullopt;
    }
    // This object may be destroyed while the coroutine is suspended; the QPointer then turns null,
    // which a captured `this` could not show.
    QPointer<ReadAfterVoiceSession> self(this);
    Voice *voice = voice_.get();
    auto evaluating =
        voice->evaluateRecording(vanto_audio::VoiceEvaluationRequest::sentence(recordedPath, sentenceText));
    std::optional<shared::VoiceEvaluationBean> result = co_await std::move(evaluating);
    // The order matters: `self` is tested before disposed_ is read through it. Passing this check
    // also means `voice` still points to a live session for the feedback call below.
    if (!self || self->disposed_ || !result)
        co_return std::nullopt;
    vanto_audio::AudioRequest feedback{vanto_audio::AssetAudioSource{readAfterFeedbackClip(readAfterScore(result->score))},
                                       vanto_audio::AudioPurpose::feedback, 1.0, false};
    auto playing = voice->playFeedbackForCurrentEvaluation(std::move(feedback));
    // False here drops the result even though the evaluation succeeded, so the caller never
    // receives a score for an attempt that is no longer current.
    const bool current = co_await std::move(playing);
    if (!self || self->disposed_ || !current)
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<void> ReadAfterVoiceSession::playStandard(QString url, std::optional<platform::Millis> initialPosition,
                                                      std::optional<platform::Millis> endPosition)
{
    if (disposed_ || url.isEmpty())
        co_return;
    vanto_audio::AudioRequest request{vanto_audio::UrlAudioSource{std::move(url)}, vanto_audio::AudioPurpose::sentence,
                                      1.0, false};
    request.initialPosition = initialPosition;
    // No member is touched after this await, so unlike submit() no QPointer is needed.
    co_await voice_->playReference(std::move(request), endPosition);
}

QCoro::Task<void> ReadAfterVoiceSession::playRecording(QString path)
{
    if (disposed_ || path.isEmpty())
        co_return;
    co_await voice_->playRecording(std::move(path));
}

void ReadAfterVoiceSession::reset()
{
    if (!disposed_)
        voice_->reset();
}

void ReadAfterVoiceSession::dispose()
{
    if (disposed_)
        return;
    // The flag is set and the signal disconnected before the voice session is disposed, so state
    // changes it emits while shutting down do not reach stateChanged() listeners. The early return
    // above makes repeated calls harmless.
    disposed_ = true;
    disconnect(voice_.get(), nullptr, this, nullptr);
    voice_->dispose();
}

} // namespace movra::features::sentence

#include "moc_read_after_voice_session.cpp"

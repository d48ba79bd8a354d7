/*
 * Relays between the bar and the recorder control through Qt signals. Accepted files, messages and
 * interruptions go straight to the bar, while phases are first turned into text. Both ends are
 * held as QPointers, so calls after either is destroyed do nothing.
 */
#include "shared/widgets/ai_chat_recorder_link.h"

#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"
#include "vanto_audio/src/recording/voice_recording_state.h"

namespace movra::shared {

AiChatRecorderLink::AiChatRecorderLink(AiChatBarController &bar, AppAudioRecorderController &recorder)
    : bar_(&bar), recorder_(&recorder)
{
    connect(&recorder, &AppAudioRecorderController::recorderStateChanged, this, &AiChatRecorderLink::phaseChanged);
    connect(&recorder, &AppAudioRecorderController::recordingAccepted, &bar, &AiChatBarController::recordingAccepted);
    connect(&recorder, &AppAudioRecorderController::recordingMessage, &bar, &AiChatBarController::recordingMessage);
    connect(&recorder, &AppAudioRecorderController::recordingInterrupted, &bar,
            &AiChatBarController::recordingInterrupted);
    // The control may already be past idle, and no signal would report that until its next change.
    phaseChanged();
}

AiChatRecorderLink::~AiChatRecorderLink()
{
    // The control can outlive this link, so the check installed through it is withdrawn.
    if (recorder_)
        recorder_->setKeepRecordingCheck({});
}

void AiChatRecorderLink::toggle()
{
    if (recorder_)
        recorder_->toggle();
}

void AiChatRecorderLink::setKeepRecordingCheck(std::function<bool()> check)
{
    if (recorder_)
        recorder_->setKeepRecordingCheck(std::move(check));
}

void AiChatRecorderLink::phaseChanged()
{
    if (bar_ && recorder_)
        bar_->recorderPhaseChanged(QString::fromLatin1(vanto_audio::toText(recorder_->recordingState().phase)));
}

} // namespace movra::shared

#include "moc_ai_chat_recorder_link.cpp"

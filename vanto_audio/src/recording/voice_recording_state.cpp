/*
 * Gives phases and start results fixed text names, and yields the text of a state's error.
 */
#include "vanto_audio/src/recording/voice_recording_state.h"

#include "vanto_audio/src/log/audio_log.h"

namespace movra::vanto_audio {

const char *toText(VoiceRecordingPhase phase)
{
    switch (phase) {
    case VoiceRecordingPhase::idle:
        return "idle";
    case VoiceRecordingPhase::starting:
        return "starting";
    case VoiceRecordingPhase::recording:
        return "recording";
    case VoiceRecordingPhase::stopping:
        return "stopping";
    }
    // Reached only by a value outside the enumerators; with no default above, compilers can warn
    // about an unhandled new phase.
    return "idle";
}

const char *toText(VoiceRecordingStartResult result)
{
    switch (result) {
    case VoiceRecordingStartResult::started:
        return "started";
    case VoiceRecordingStartResult::busy:
        return "busy";
    case VoiceRecordingStartResult::cancelled:
        return "cancelled";
    case VoiceRecordingStartResult::failed:
        return "failed";
    case VoiceRecordingStartResult::permissionUnavailable:
        return "permissionUnavailable";
    }
    // An out-of-range value reads as a failure, so it never passes for a start.
    return "failed";
}

QString VoiceRecordingState::errorText() const
{
    return error ? describeError(error) : QString();
}

} // namespace movra::vanto_audio

#pragma once

// What a recording is doing, as the recording coordinator publishes it and
// each recording session mirrors it for its page: the phase, the error that
// ended the last start or recording (only ever with phase idle) and the
// platform recording source (none on this platform).

#include "vanto_audio/src/recording/recorder_backend.h"

#include <QMetaType>
#include <QString>

#include <exception>
#include <optional>

namespace movra::vanto_audio {

enum class VoiceRecordingPhase { idle, starting, recording, stopping };

enum class VoiceRecordingStartResult { started, busy, cancelled, failed, permissionUnavailable };

enum class VoiceRecordingOutputFormat { wav, mp3 };

const char *toText(VoiceRecordingPhase phase);
const char *toText(VoiceRecordingStartResult result);

struct VoiceRecordingState
{
    VoiceRecordingPhase phase = VoiceRecordingPhase::idle;
    std::exception_ptr error;
    std::optional<AndroidAudioSource> audioSource;
    bool usedFallbackSource = false;

    bool isRecordingActive() const
    {
        return phase == VoiceRecordingPhase::starting || phase == VoiceRecordingPhase::recording;
    }
    // The error's text; empty without one.
    QString errorText() const;

    static VoiceRecordingState of(VoiceRecordingPhase phase) { return {phase, nullptr, std::nullopt, false}; }
    static VoiceRecordingState failure(std::exception_ptr error)
    {
        return {VoiceRecordingPhase::idle, std::move(error), std::nullopt, false};
    }
};

} // namespace movra::vanto_audio

Q_DECLARE_METATYPE(movra::vanto_audio::VoiceRecordingState)

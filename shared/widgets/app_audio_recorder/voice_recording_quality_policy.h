#pragma once

#include "platform/async/clock.h"

#include <QString>

#include <optional>

namespace movra::vanto_audio {
struct RecordedArtifact;
}

namespace movra::shared {

enum class VoiceRecordingQualityIssue { tooShort, tooLong, noInput };

// Why a recording did not reach its page.
enum class VoiceRecordingRejectReason {
    tooShort,
    tooLong,
    noInput,
    cancelled,
    interrupted,
    permissionDenied,
    permissionUnavailable,
    startFailed
};

// "tooShort", "noInput", ...: the names telemetry carries.
QString voiceRecordingQualityIssueName(VoiceRecordingQualityIssue issue);
QString voiceRecordingRejectReasonName(VoiceRecordingRejectReason reason);
VoiceRecordingRejectReason rejectReasonOf(VoiceRecordingQualityIssue issue);
// What the pupil is told about the issue.
QString voiceRecordingQualityMessage(VoiceRecordingQualityIssue issue);

// The rules a finished recording must pass before its page gets it.
struct VoiceRecordingQualityPolicy
{
    platform::Millis minimumDuration{300};
    platform::Millis maximumDuration{300'000};
    double silenceThresholdDbfs = -55.0;
    int minimumAmplitudeReadings = 2;

    // The first issue found, or none.
    std::optional<VoiceRecordingQualityIssue> validate(const vanto_audio::RecordedArtifact &artifact) const;
};

} // namespace movra::shared

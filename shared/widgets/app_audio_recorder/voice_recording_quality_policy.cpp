/*
 * Decides whether a finished recording is usable and supplies the texts that go with the verdict.
 * validate returns the first issue in a fixed order: length, then level. Each issue maps to a
 * reject reason, whose name telemetry uses, and to a message for the user.
 */
#include "shared/widgets/app_audio_recorder/voice_recording_quality_policy.h"

#include "vanto_audio/src/recording/recorded_artifact.h"

namespace movra::shared {

// Goes through the reject reason so that both enums share one table of names.
QString voiceRecordingQualityIssueName(VoiceRecordingQualityIssue issue)
{
    return voiceRecordingRejectReasonName(rejectReasonOf(issue));
}

VoiceRecordingRejectReason rejectReasonOf(VoiceRecordingQualityIssue issue)
{
    switch (issue) {
    case VoiceRecordingQualityIssue::tooShort: return VoiceRecordingRejectReason::tooShort;
    case VoiceRecordingQualityIssue::tooLong: return VoiceRecordingRejectReason::tooLong;
    case VoiceRecordingQualityIssue::noInput: return VoiceRecordingRejectReason::noInput;
    }
    return VoiceRecordingRejectReason::noInput;
}

QString voiceRecordingRejectReasonName(VoiceRecordingRejectReason reason)
{
    switch (reason) {
    case VoiceRecordingRejectReason::tooShort: return QStringLiteral("tooShort");
    case VoiceRecordingRejectReason::tooLong: return QStringLiteral("tooLong");
    case VoiceRecordingRejectReason::noInput: return QStringLiteral("noInput");
    case VoiceRecordingRejectReason::cancelled: return QStringLiteral("cancelled");
    case VoiceRecordingRejectReason::interrupted: return QStringLiteral("interrupted");
    case VoiceRecordingRejectReason::permissionDenied: return QStringLiteral("permissionDenied");
    case VoiceRecordingRejectReason::permissionUnavailable: return QStringLiteral("permissionUnavailable");
    case VoiceRecordingRejectReason::startFailed: return QStringLiteral("startFailed");
    }
    return QString();
}

QString voiceRecordingQualityMessage(VoiceRecordingQualityIssue issue)
{
    switch (issue) {
    case VoiceRecordingQualityIssue::tooShort: return QStringLiteral("录音时间太短，请重新录制");
    case VoiceRecordingQualityIssue::tooLong: return QStringLiteral("录音时间太长，请重新录制");
    case VoiceRecordingQualityIssue::noInput: return QStringLiteral("未检测到声音，请靠近麦克风重试");
    }
    return QString();
}

std::optional<VoiceRecordingQualityIssue>
VoiceRecordingQualityPolicy::validate(const vanto_audio::RecordedArtifact &artifact) const
{
    // Both limits are inclusive: with the defaults, 299 ms is too short, while 300 ms and 300000
    // ms pass.
    if (artifact.duration < minimumDuration)
        return VoiceRecordingQualityIssue::tooShort;
    if (artifact.duration > maximumDuration)
        return VoiceRecordingQualityIssue::tooLong;
    // A measured peak settles the matter alone: at the default threshold -60 is noInput and -55
    // passes, whatever the amplitude readings say.
    if (artifact.measuredPeakDbfs) {
        if (*artifact.measuredPeakDbfs < silenceThresholdDbfs)
            return VoiceRecordingQualityIssue::noInput;
        return std::nullopt;
    }
    // Without a measured peak, only wav and mp3 are judged by their amplitude readings; other
    // formats pass.
    const QString format = artifact.fileFormat();
    if (format != QLatin1String("wav") && format != QLatin1String("mp3"))
        return std::nullopt;
    // Too few readings prove nothing, so one reading passes by default. With two or more, a
    // missing peak counts as silence.
    if (artifact.amplitudeSampleCount >= minimumAmplitudeReadings
        && (!artifact.peakDbfs || *artifact.peakDbfs < silenceThresholdDbfs))
        return VoiceRecordingQualityIssue::noInput;
    return std::nullopt;
}

} // namespace movra::shared

#pragma once

// Recording and speech-evaluation milestones as named events with flat
// property maps, handed to one replaceable sink (none by default: then every
// record call does nothing). Start-up installs the application's sink:
//
//   VoiceTelemetry::instance().setSink([](const QString &event, const platform::Json &properties) { ... });
//   VoiceTelemetry::instance().recordEvaluationStarted(request);
//
// Every event's first property is "event_time_ms" (the process clock's wall
// time); properties whose value is null are dropped, texts, numbers and
// booleans pass, anything else goes as its JSON text. A sink that throws is
// logged as a warning of the audio log and goes no further. UI thread only.

#include "platform/async/clock.h"
#include "vanto_audio/src/recording/recorder_backend.h"
#include "vanto_audio/src/telemetry/voice_evaluation_request.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace movra::vanto_audio {

struct RecordedArtifact;

class VoiceTelemetry
{
public:
    using Properties = nlohmann::ordered_json;
    using Sink = std::function<void(const QString &event, const Properties &properties)>;

    static VoiceTelemetry &instance();

    void setSink(Sink sink);
    bool hasSink() const { return static_cast<bool>(sink_); }

    void recordEvaluationStarted(const VoiceEvaluationRequest &request);
    void recordEvaluationSucceeded(const VoiceEvaluationRequest &request, platform::Millis elapsed);
    // reason: none for errorReason(error).
    void recordEvaluationFailed(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                std::exception_ptr error, const QString &stage = QStringLiteral("evaluation"),
                                std::optional<QString> reason = std::nullopt);
    // reason: "cancelled" or "stale_result".
    void recordEvaluationDiscarded(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                   const QString &reason);

    // The route the server chose: "clientSend" 2, 1 or anything else.
    void recordEvaluationGatewayBranch(const VoiceEvaluationRequest &request, std::optional<qint64> clientSend);
    void recordEvaluationGatewayCompleted(const VoiceEvaluationRequest &request, const QString &channel,
                                          platform::Millis elapsed, const QString &fileFormat,
                                          platform::Millis paramsTime, platform::Millis resultTime,
                                          std::optional<QString> score, std::optional<platform::Millis> uploadTime);
    // stage: "params", "upload" or "result".
    void recordEvaluationGatewayFailed(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                       std::exception_ptr error, const QString &stage);

    // The recorder control's own properties, unchanged (after cleaning).
    void recordRecordingStarted(const Properties &properties);
    // The caller's properties, then the artifact's.
    void recordRecordingCompleted(const RecordedArtifact &artifact, const Properties &properties);
    // The caller's properties, "stage", "reason" (the reject reason's name),
    // then the artifact's when there is one.
    void recordRecordingRejected(const Properties &properties, const QString &reason, const QString &stage,
                                 const RecordedArtifact *artifact = nullptr);
    // A switch between recording sources; platforms without sources never
    // make one.
    void recordRecordingSourceFallback(int attempt, platform::Millis elapsed, std::exception_ptr error,
                                       AndroidAudioSource from, AndroidAudioSource to);

    // The channel of a "clientSend" value: "v2_audio" for 2,
    // "third_party_upload" for 1, "result_text" otherwise.
    static QString gatewayChannel(std::optional<qint64> clientSend);
    // "network_" + the HTTP client's error kind ("network_connectionTimeout",
    // ...), "invalid_request" for argument, range and index errors,
    // "service_state" for other logic errors, else "service_error".
    static QString errorReason(const std::exception_ptr &error);
    // The unqualified name of the error's runtime type.
    static QString errorTypeName(const std::exception_ptr &error);
    // At most 120 characters: longer texts keep their first 117 and "...".
    static QString shortErrorText(const QString &text);

private:
    VoiceTelemetry() = default;

    void emitEvent(const QString &event, const Properties &properties);

    Sink sink_;
};

} // namespace movra::vanto_audio

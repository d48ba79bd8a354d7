/*
 * Declares the reporting interface for one evaluation: the route taken, then either a completed
 * end with its timings or a failed end with its error. Every call carries the request, so an
 * implementation can relate them without further state.
 */
#pragma once

#include "platform/async/clock.h"
#include "shared/evaluation/voice_evaluation_request.h"

#include <QString>

#include <exception>
#include <optional>

namespace movra::shared {

// Where the gateway reports its milestones; the voice telemetry of the audio
// runtime implements it. Calls must not throw.
class EvaluationTelemetry
{
public:
    virtual ~EvaluationTelemetry();

    virtual void recordEvaluationGatewayBranch(const VoiceEvaluationRequest &request,
                                               std::optional<qint64> clientSend) = 0;
    // uploadTime is optional because not every route has a separate upload; score is optional
    // because the answer may lack one.
    virtual void recordEvaluationGatewayCompleted(const VoiceEvaluationRequest &request, const QString &channel,
                                                  platform::Millis elapsed, const QString &fileFormat,
                                                  platform::Millis paramsTime, platform::Millis resultTime,
                                                  std::optional<QString> score,
                                                  std::optional<platform::Millis> uploadTime) = 0;
    virtual void recordEvaluationGatewayFailed(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                               std::exception_ptr error, const QString &stage) = 0;
};

} // namespace movra::shared

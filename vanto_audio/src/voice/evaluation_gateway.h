#pragma once

#include "vanto_audio/src/telemetry/voice_evaluation_request.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::vanto_audio {

// A speech evaluator: scores one recording against its reference text.
// Answers none when the service produced no result; throws on failure.
template<typename Result>
class EvaluationGateway
{
public:
    virtual ~EvaluationGateway() = default;
    virtual QCoro::Task<std::optional<Result>> evaluate(VoiceEvaluationRequest request) = 0;
};

} // namespace movra::vanto_audio

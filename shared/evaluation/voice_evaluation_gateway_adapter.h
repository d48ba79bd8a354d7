#pragma once

#include "core/network/data_response.h"
#include "shared/evaluation/voice_evaluation_bean.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "vanto_audio/src/voice/evaluation_gateway.h"

#include <memory>

namespace movra::shared {

using VoiceEvaluationResult = core::DataResponse<VoiceEvaluationBean>;

// The speech-evaluation client as the pronunciation session's evaluator:
// every answer is a result; failures pass through as thrown.
class VoiceEvaluationGatewayAdapter final : public vanto_audio::EvaluationGateway<VoiceEvaluationResult>
{
public:
    explicit VoiceEvaluationGatewayAdapter(std::shared_ptr<VoiceEvaluationGateway> gateway);

    QCoro::Task<std::optional<VoiceEvaluationResult>> evaluate(vanto_audio::VoiceEvaluationRequest request) override;

private:
    std::shared_ptr<VoiceEvaluationGateway> gateway_;
};

} // namespace movra::shared

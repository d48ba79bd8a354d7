#include "shared/evaluation/voice_evaluation_gateway_adapter.h"

namespace movra::shared {

VoiceEvaluationGatewayAdapter::VoiceEvaluationGatewayAdapter(std::shared_ptr<VoiceEvaluationGateway> gateway)
    : gateway_(std::move(gateway))
{
}

QCoro::Task<std::optional<VoiceEvaluationResult>>
VoiceEvaluationGatewayAdapter::evaluate(vanto_audio::VoiceEvaluationRequest request)
{
    // The gateway outlives the wait even when the adapter goes first.
    const std::shared_ptr<VoiceEvaluationGateway> gateway = gateway_;
    VoiceEvaluationResult result = co_await gateway->evaluate(std::move(request));
    co_return std::optional<VoiceEvaluationResult>(std::move(result));
}

} // namespace movra::shared

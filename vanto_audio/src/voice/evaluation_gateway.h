#pragma once

#include "vanto_audio/src/telemetry/voice_evaluation_request.h"

#include <qcoro/qcorotask.h>

#include <functional>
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

// A gateway over an owner's function of (recorded path, reference text);
// without a function every evaluation answers none.
template<typename Result>
class CallbackEvaluationGateway final : public EvaluationGateway<Result>
{
public:
    using Evaluate = std::function<QCoro::Task<std::optional<Result>>(QString recordedPath, QString referenceText)>;

    explicit CallbackEvaluationGateway(Evaluate evaluate)
        : evaluate_(std::move(evaluate))
    {
    }

    QCoro::Task<std::optional<Result>> evaluate(VoiceEvaluationRequest request) override
    {
        if (!evaluate_)
            co_return std::nullopt;
        const Evaluate evaluate = evaluate_;
        auto evaluating = evaluate(request.artifactPath, request.referenceText);
        co_return co_await std::move(evaluating);
    }

private:
    Evaluate evaluate_;
};

} // namespace movra::vanto_audio

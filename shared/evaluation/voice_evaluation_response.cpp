/*
 * Reads the two kinds of answer the evaluation service gives: the parameters that steer the route,
 * and the final score. Both accept JSON that arrives as encoded text.
 */
#include "shared/evaluation/voice_evaluation_response.h"

#include "shared/ai/answer_json.h"
#include "shared/ai/service_errors.h"

namespace movra::shared {

using platform::Json;

namespace {

[[noreturn]] void noParams()
{
    throw FormatError(QStringLiteral("评测服务未返回有效参数，请稍后重试"));
}

} // namespace

Json VoiceEvaluationResponse::extractParams(const Json &answer)
{
    if (!answer.is_object())
        noParams();
    core::ResponseBase::fromJson(answer);
    const auto data = answer.find("data");
    if (data == answer.end())
        noParams();
    Json params = *data;
    // The data may be an object or its JSON text; both end as an object, and an empty one counts
    // as missing.
    if (params.is_string()) {
        params = Json::parse(params.get<std::string>(), nullptr, false);
        if (params.is_discarded())
            noParams();
    }
    if (!params.is_object() || params.empty())
        noParams();
    return params;
}

core::DataResponse<VoiceEvaluationBean> VoiceEvaluationResponse::parseScore(const Json &answer)
{
    Json map = Json::object();
    if (answer.is_object())
        map = answer;
    else if (answer.is_string())
        map = decodeObjectValue(answer);

    // A score without an envelope, such as {"score":"85"}, is wrapped with code 200 so that
    // callers handle one shape.
    if (!map.contains("data") && map.contains("score")) {
        core::DataResponse<VoiceEvaluationBean> bare;
        bare.code = 200;
        bare.data = VoiceEvaluationBean::fromJson(map);
        return bare;
    }
    return core::DataResponse<VoiceEvaluationBean>::fromJson(map);
}

} // namespace movra::shared

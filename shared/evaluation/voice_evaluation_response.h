#pragma once

#include "core/network/data_response.h"
#include "platform/json/json.h"
#include "shared/evaluation/voice_evaluation_bean.h"

namespace movra::shared {

// Readers of the evaluation answers of the API server.
class VoiceEvaluationResponse
{
public:
    VoiceEvaluationResponse() = delete;

    // The parameter map of the parameter answer: a non-empty "data" object
    // (or the text of one). Throws ResponseError for a failing envelope and
    // FormatError "评测服务未返回有效参数，请稍后重试" for anything else.
    static platform::Json extractParams(const platform::Json &answer);

    // A score answer (an object, its JSON text, or anything else as an empty
    // object): a bare result holding "score" without "data" is taken as a
    // success, anything else is read as a data envelope.
    static core::DataResponse<VoiceEvaluationBean> parseScore(const platform::Json &answer);
};

} // namespace movra::shared

#pragma once

#include "core/network/data_response.h"
#include "shared/ai/outside_address.h"
#include "shared/evaluation/voice_evaluation_bean.h"
#include "vanto_audio/src/telemetry/voice_evaluation_request.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::shared {

// Scores a recording through the evaluation service of the API server,
// which chooses one of three routes in its parameter answer ("clientSend"):
// 2 posts the recording again to a second endpoint; 1 uploads it to the
// address the answer names and hands that service's answer back; anything
// else hands the parameters back. Holds nothing between evaluations; the
// route and its end go to the voice telemetry.
//
// The upload of route 1 goes through a plain client without the API
// client's headers or signing, and only to https addresses (loopback where
// the policy allows it).
class VoiceEvaluationGateway
{
public:
    // uploadClient null: the shared upload client.
    explicit VoiceEvaluationGateway(std::shared_ptr<platform::HttpClient> apiClient,
                                    std::shared_ptr<platform::HttpClient> uploadClient = nullptr,
                                    OutsideAddressPolicy addressPolicy = OutsideAddressPolicy::ofBuild());

    // The one upload client of the process, created on first use: connect
    // limit 30 s, receive limit 60 s, no base address, no interceptors.
    static std::shared_ptr<platform::HttpClient> sharedUploadClient();

    // Throws ArgumentError for an empty artifact path or reference text and
    // for a word without target id, before anything is sent. Other failures
    // are reported (telemetry and error report, with their stage) and
    // rethrown: ResponseError, FormatError, StateError, HttpError.
    QCoro::Task<core::DataResponse<VoiceEvaluationBean>> evaluate(vanto_audio::VoiceEvaluationRequest request);

    // The lower-cased text after the last "." of the path; "unknown" when
    // there is none or it ends the path.
    static QString fileFormatOf(const QString &path);

private:
    std::shared_ptr<platform::HttpClient> apiClient_;
    std::shared_ptr<platform::HttpClient> uploadClient_;
    OutsideAddressPolicy addressPolicy_;
};

} // namespace movra::shared

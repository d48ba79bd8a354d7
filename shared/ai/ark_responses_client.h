#pragma once

#include "platform/async/cancel_token.h"
#include "shared/ai/ark_request_params.h"
#include "shared/ai/ark_response_stream.h"
#include "shared/ai/outside_address.h"
#include "shared/ai/sse_client.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::shared {

// The one client of the streamed language model. The bearer token, the
// address and the model name come from the API server for each call; none
// is kept here.
class ArkResponsesClient
{
public:
    // aiClient: the application's AI client, for complete answers. sse: the
    // options of the streaming client each streamed request creates.
    explicit ArkResponsesClient(std::shared_ptr<platform::HttpClient> aiClient,
                                SseClient::Options sse = {});

    // The model's final text. Streamed when params.stream, reporting the
    // growing text through onDelta; otherwise one complete JSON answer
    // (onDelta is not called). Throws CancelledError when the token is (or
    // becomes) cancelled, StateError for an unfinished or failed answer,
    // FormatError or a JSON error for a malformed one, HttpError for
    // transport failures.
    QCoro::Task<QString> generate(platform::CancelToken cancelToken,
                                  ArkResponseStream::DeltaCallback onDelta, ArkResponseParams params,
                                  QString token, QString address);

private:
    QCoro::Task<QString> requestCompleteResponse(platform::CancelToken cancelToken, QByteArray body,
                                                 platform::HttpHeaders headers, QString address);
    QCoro::Task<QString> requestStream(platform::CancelToken cancelToken,
                                       ArkResponseStream::DeltaCallback onDelta, QByteArray body,
                                       platform::HttpHeaders headers, QString address);

    std::shared_ptr<platform::HttpClient> aiClient_;
    SseClient::Options sse_;
};

} // namespace movra::shared

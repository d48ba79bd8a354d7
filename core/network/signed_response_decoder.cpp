/*
 * Moves the costly decoding and decryption steps to a worker and applies their results to the
 * response after the wait. The worker lambdas own copies of their input and never touch the
 * response or envelope.
 */
#include "core/network/signed_response_decoder.h"

#include "core/network/signed_response_decoder_steps.h"
#include "platform/async/async.h"

#include <optional>

namespace movra::core {

using platform::Json;
using namespace network_detail;

// The returned pointer refers into response.data, so it holds only while the response lives and
// its data is not replaced.
QCoro::Task<Json *> SignedResponseDecoder::extract(platform::HttpResponse &response)
{
    if (response.data && response.data->is_object())
        co_return &*response.data;
    if (isBlankBody(response.body))
        co_return nullptr;
    auto decode = [body = response.body] { return decodeEnvelope(body); };
    std::optional<Json> envelope = co_await platform::runOnWorker(std::move(decode));
    if (!envelope)
        co_return nullptr;
    response.data = std::move(envelope);
    co_return &*response.data;
}

// The envelope is written after the wait, so the caller must keep it alive until the task ends.
QCoro::Task<void> SignedResponseDecoder::decryptPayload(Json &envelope)
{
    auto payload = encryptedPayload(envelope);
    if (!payload)
        co_return;
    auto decrypt = [payload = std::move(*payload)] { return decryptedPayload(payload.first, payload.second); };
    std::optional<Json> value = co_await platform::runOnWorker(std::move(decrypt));
    if (value)
        envelope["data"] = std::move(*value);
}

} // namespace movra::core

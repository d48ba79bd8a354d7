#pragma once

#include "platform/http/http_response.h"
#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

namespace movra::core {

// Turns API response bodies into envelope maps and decrypts their payloads.
// The JSON decoding and the decryption run on a worker; the rest on the
// calling (UI) thread. Stateless.
class SignedResponseDecoder
{
public:
    SignedResponseDecoder() = delete;

    // The envelope of a response: response.data when it is already a JSON
    // object; else the body when it decodes (on a worker) to a JSON object,
    // which is then stored in response.data. A missing or blank body, a JSON
    // value that is not an object and a body that does not decode give
    // nothing, and the response is left as it was.
    static QCoro::Task<platform::Json *> extract(platform::HttpResponse &response);

    // The same on plain bytes, without a worker (for tests and fuzzing).
    static std::optional<platform::Json> decodeEnvelope(const QByteArray &body);

    // When "encrypt" is the integer 2 and "data" a text: "data" is replaced
    // by the decrypted value ("zip" 1 when absent; a "zip" that is not an
    // integer leaves it). Any failure leaves the envelope unchanged and is
    // not reported. The decryption runs on a worker.
    static QCoro::Task<void> decryptPayload(platform::Json &envelope);

    // decryptPayload's work without a worker; true when "data" was replaced.
    static bool decryptInPlace(platform::Json &envelope);
};

} // namespace movra::core

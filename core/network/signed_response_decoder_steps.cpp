// The synchronous steps of SignedResponseDecoder, apart from its coroutines
// so that the fuzz target builds them without the async layer.

#include "core/network/signed_response_decoder.h"
#include "core/network/signed_response_decoder_steps.h"

#include "core/network/crypto_utils.h"
#include "core/network/envelope_number.h"
#include "platform/json/json_parse.h"

namespace movra::core {

using platform::Json;

namespace network_detail {

// An empty body is blank because the loop never runs. The uchar cast keeps bytes from 0x80 up from
// turning negative where char is signed.
bool isBlankBody(const QByteArray &body)
{
    for (const char c : body) {
        if (!QChar::isSpace(uchar(c)))
            return false;
    }
    return true;
}

// The checks only read the envelope and the text is copied out, so the result can go to another
// thread.
std::optional<std::pair<std::string, qint64>> encryptedPayload(const Json &envelope)
{
    if (!envelope.is_object())
        return std::nullopt;
    const auto encrypt = envelope.find("encrypt");
    if (encrypt == envelope.end() || !envelopeNumberIs(*encrypt, 2))
        return std::nullopt;
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_string())
        return std::nullopt;
    qint64 zip = 1;
    if (const auto it = envelope.find("zip"); it != envelope.end() && !it->is_null()) {
        // A real such as 1.0 is not an integer, so the payload is then left encrypted.
        if (!it->is_number_integer())
            return std::nullopt;
        // Only 1 means anything; an unsigned beyond qint64 is not 1 either way.
        zip = it->is_number_unsigned() && it->get<quint64>() != 1 ? 0 : it->get<qint64>();
    }
    return std::pair(data->get<std::string>(), zip);
}

std::optional<Json> decryptedPayload(const std::string &hex, qint64 zip)
{
    // Exceptions end here, so both callers see a failed decryption as an empty result.
    try {
        return CryptoUtils::decryptResponse(hex, zip);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace network_detail

using namespace network_detail;

std::optional<Json> SignedResponseDecoder::decodeEnvelope(const QByteArray &body)
{
    if (isBlankBody(body))
        return std::nullopt;
    std::optional<Json> value = platform::tryParseJson(std::string_view(body.constData(), std::size_t(body.size())));
    // Valid JSON such as [] or 5 is refused too, since callers look up keys in the result.
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

// Takes the same steps as decryptPayload, but on the calling thread. "data" is assigned only once
// decryption has succeeded, so a failure cannot leave the envelope half changed.
bool SignedResponseDecoder::decryptInPlace(Json &envelope)
{
    const auto payload = encryptedPayload(envelope);
    if (!payload)
        return false;
    std::optional<Json> value = decryptedPayload(payload->first, payload->second);
    if (!value)
        return false;
    envelope["data"] = std::move(*value);
    return true;
}

} // namespace movra::core

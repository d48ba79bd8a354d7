/*
 * Wraps payloads in the reply envelopes of the API: plain, encrypted or failed. Optional parts are
 * left out as keys rather than sent as null.
 */
#include "tools/api_stand_in/stand_in_envelope.h"

#include "core/network/crypto_utils.h"

namespace movra::tools {

using platform::Json;

Json StandInEnvelope::success(const Json &payload)
{
    Json envelope = {{"code", 200}, {"msg", "success"}};
    if (!payload.is_null())
        envelope["data"] = payload;
    return envelope;
}

Json StandInEnvelope::encrypted(const Json &payload, std::optional<int> zip)
{
    const std::string text = payload.dump();
    // Without a zip value the payload is still encrypted with 1, but the envelope does not name
    // it.
    const QByteArray hex = core::CryptoUtils::encryptResponse(QByteArrayView(text.data(), qsizetype(text.size())),
                                                              zip.value_or(1));
    Json envelope = {{"code", 200}, {"msg", "success"}, {"data", hex.toStdString()}, {"encrypt", 2}};
    if (zip)
        envelope["zip"] = *zip;
    return envelope;
}

Json StandInEnvelope::failure(int code, const std::optional<Json> &msg)
{
    Json envelope = {{"code", code}};
    // No message drops the key, while a JSON null passed in is sent as null.
    if (msg)
        envelope["msg"] = *msg;
    return envelope;
}

} // namespace movra::tools

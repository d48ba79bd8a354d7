#pragma once

#include "platform/json/json.h"

#include <QByteArray>

#include <optional>

namespace movra::tools {

// The API envelope as the server writes it: {code, msg, data, encrypt, zip}.
class StandInEnvelope
{
public:
    StandInEnvelope() = delete;

    // {"code": 200, "msg": "success", "data": payload}; a null payload leaves
    // "data" out.
    static platform::Json success(const platform::Json &payload);
    // The payload as the hex text of the encrypted JSON, with "encrypt": 2
    // and "zip" (left out when none; the client then reads it as 1). The key
    // and IV are the build's payload settings.
    static platform::Json encrypted(const platform::Json &payload, std::optional<int> zip);
    // {"code": code, "msg": msg} without data; a msg of none leaves the key out.
    static platform::Json failure(int code, const std::optional<platform::Json> &msg);
};

} // namespace movra::tools

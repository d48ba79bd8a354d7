#pragma once

#include "platform/json/json.h"

#include <QString>

#include <optional>

namespace movra::core {

// The API envelope: {"code", "msg", "data", "encrypt", "zip"}. Codes 200 and 0
// are success; a missing code counts as 0.
struct ResponseBase
{
    qint64 code = 0;
    QString msg;
    std::optional<qint64> encrypt;
    std::optional<qint64> zip;

    bool isSuccess() const { return code == 200 || code == 0; }

    // Reads the envelope of a response without data. Throws ResponseError
    // unless the code is a success code, and JsonTypeError when the map is not
    // an object or a key has the wrong type. "data" is ignored.
    static ResponseBase fromJson(const platform::Json &map);

    // Reads "code" (0 when absent or null), "msg" (empty) and "encrypt" and
    // "zip" (absent) without judging the code. "code", "encrypt" and "zip"
    // must be integers (not reals, not texts), "msg" a text; anything else is
    // a JsonTypeError.
    static ResponseBase read(const platform::Json &map);

    bool operator==(const ResponseBase &) const = default;
};

namespace envelope_detail {

// An envelope key that must hold an integer when present; absent for a
// missing key or null, JsonTypeError for any other kind (reals included).
std::optional<qint64> readInteger(const platform::Json &map, const char *key);

} // namespace envelope_detail

} // namespace movra::core

/*
 * Reads the envelope keys of an API response into a ResponseBase, strict about types but lenient
 * about missing keys. read() only collects the values; fromJson() builds on it and turns a failure
 * code into a ResponseError.
 */
#include "core/network/response_base.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"

#include <limits>

namespace movra::core {

using platform::Json;
using platform::JsonTypeError;

std::optional<qint64> envelope_detail::readInteger(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (it->is_number_integer()) {
        // The cast below would turn a larger unsigned value negative; 9223372036854775808, one
        // above the qint64 maximum, is refused here instead.
        if (it->is_number_unsigned()
            && it->get<quint64>() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            throw JsonTypeError("expected an integer in range", key);
        return it->get<qint64>();
    }
    throw JsonTypeError(std::string("expected an integer, got ") + it->type_name(), key);
}

ResponseBase ResponseBase::read(const Json &map)
{
    if (!map.is_object())
        throw JsonTypeError(std::string("expected an envelope object, got ") + map.type_name());
    ResponseBase envelope;
    // A missing or null code becomes 0, which isSuccess() accepts.
    envelope.code = envelope_detail::readInteger(map, "code").value_or(0);
    const auto msg = map.find("msg");
    if (msg != map.end() && !msg->is_null()) {
        if (!msg->is_string())
            throw JsonTypeError(std::string("expected a string, got ") + msg->type_name(), "msg");
        envelope.msg = QString::fromStdString(msg->get_ref<const std::string &>());
    }
    envelope.encrypt = envelope_detail::readInteger(map, "encrypt");
    envelope.zip = envelope_detail::readInteger(map, "zip");
    return envelope;
}

ResponseBase ResponseBase::fromJson(const Json &map)
{
    // Reading comes first, so a key of the wrong type raises JsonTypeError even when the code is a
    // failure code.
    ResponseBase envelope = read(map);
    if (!envelope.isSuccess())
        throw ResponseError(envelope);
    return envelope;
}

} // namespace movra::core

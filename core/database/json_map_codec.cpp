/*
 * Lets JSON objects through unchanged in both directions and refuses other values, null included,
 * so a wrong shape fails at the codec.
 */
#include "core/database/json_map_codec.h"

#include <string>

namespace movra::core {

namespace {

void requireObject(const platform::Json &value)
{
    // 302 is nlohmann's own id for a wrong type, so handlers see the library's usual error.
    if (!value.is_object())
        throw platform::Json::type_error::create(
            302, std::string("type must be object, but is ") + value.type_name(), nullptr);
}

} // namespace

platform::Json JsonMapCodec::toJson(const platform::Json &value) const
{
    requireObject(value);
    return value;
}

platform::Json JsonMapCodec::fromJson(platform::Json json) const
{
    requireObject(json);
    return json;
}

} // namespace movra::core

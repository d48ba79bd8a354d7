/*
 * Checks and prepares a data envelope before the DataResponse template judges and converts it.
 */
#include "core/network/data_response.h"

#include "platform/json/json_parse.h"

namespace movra::core::envelope_detail {

using platform::Json;
using platform::JsonTypeError;

ResponseBase prepareData(Json &map, bool decodeText)
{
    if (!map.is_object())
        return ResponseBase::read(map); // throws the type error
    const auto data = map.find("data");
    if (data == map.end() || data->is_null())
        throw ResponseError(ResponseBase::read(map));
    if (decodeText && data->is_string()) {
        // Writes into the caller's map, where finish() reads the value again. Text that does not
        // parse stays a string, which requireObject() rejects later if the envelope reports
        // success.
        if (std::optional<Json> decoded = platform::tryParseJson(data->get_ref<const std::string &>()))
            *data = std::move(*decoded);
    }
    return ResponseBase::read(map);
}

const Json &requireObject(const Json &data)
{
    if (!data.is_object())
        throw JsonTypeError(std::string("expected an object, got ") + data.type_name());
    return data;
}

} // namespace movra::core::envelope_detail

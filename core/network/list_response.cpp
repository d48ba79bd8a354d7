#include "core/network/list_response.h"

namespace movra::core::envelope_detail {

using platform::Json;
using platform::JsonTypeError;

namespace {

// Moves a member's value out (null left in its place, null for a missing
// key): a reply's list is taken over, not copied.
Json takeValue(Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? Json() : std::move(*it);
}

Json listOrEmpty(Json value)
{
    return value.is_null() ? Json::array() : std::move(value);
}

} // namespace

ResponseBase prepareList(Json &map)
{
    if (!map.is_object())
        return ResponseBase::read(map); // throws the type error
    // Values are moved out before map is written: a new key may move the others.
    Json data = map.contains("data") ? takeValue(map, "data") : takeValue(map, "rows");
    data = listOrEmpty(std::move(data));
    if (data.is_object() && data.contains("list")) {
        map["total"] = takeValue(data, "total");
        data = listOrEmpty(takeValue(data, "list"));
    }
    if (data.is_object() && data.contains("data"))
        data = listOrEmpty(takeValue(data, "data"));
    map["data"] = std::move(data);
    return ResponseBase::read(map);
}

const Json &requireObjectList(const Json &map)
{
    const Json &data = map.at("data");
    if (!data.is_array())
        throw JsonTypeError(std::string("expected an array, got ") + data.type_name(), "data");
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!data[i].is_object())
            throw JsonTypeError(std::string("expected an object, got ") + data[i].type_name(),
                                "data[" + std::to_string(i) + "]");
    }
    return data;
}

} // namespace movra::core::envelope_detail

#pragma once

#include "core/network/response_base.h"
#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"

#include <concepts>
#include <string>
#include <vector>

namespace movra::core {

namespace envelope_detail {

// Brings the list payload into "data" as a list, changing map: "rows" stands
// in for a missing "data"; absent or null data is the empty list; an object
// with "list" gives its "list" and replaces "total" with its "total"; an
// object with "data" gives that inner "data". Returns the envelope read, not
// yet judged; JsonTypeError for a map that is not an object or a wrong key.
ResponseBase prepareList(platform::Json &map);

// map's "data" when it is a list of objects; JsonTypeError otherwise.
const platform::Json &requireObjectList(const platform::Json &map);

} // namespace envelope_detail

// An envelope with a list of values and an optional total.
template <class T>
struct ListResponse : ResponseBase
{
    std::vector<T> data;
    std::optional<qint64> total;

    // Accepts {"data": [..]}, {"rows": [..]}, {"data": {"list": [..], "total": n}},
    // {"data": {"data": [..]}} and no data at all (the empty list); map is
    // changed to the list shape. Every element must be an object and is
    // converted by convert(const Json &object), in order. Throws ResponseError
    // for a failure code, before anything of the payload is looked at (the
    // error keeps the list when it converts); JsonTypeError for a wrong
    // envelope key, a "total" that is not an integer, or a list that is not a
    // list of objects.
    template <class Convert>
        requires std::invocable<Convert &, const platform::Json &>
    static ListResponse fromJson(platform::Json &map, Convert &&convert)
    {
        const ResponseBase envelope = envelope_detail::prepareList(map);
        auto convertAll = [&] {
            const platform::Json &items = envelope_detail::requireObjectList(map);
            std::vector<T> converted;
            converted.reserve(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                try {
                    converted.push_back(T(convert(items[i])));
                } catch (const platform::JsonTypeError &error) {
                    throw error.inside("[" + std::to_string(i) + "]").inside("data");
                }
            }
            return converted;
        };
        if (!envelope.isSuccess())
            throw ResponseError::keepingData(envelope, [&] { return std::any(convertAll()); });
        auto total = envelope_detail::readInteger(map, "total");
        return ListResponse{envelope, convertAll(), total};
    }

    // The bean's own reader as converter.
    static ListResponse fromJson(platform::Json &map)
        requires requires(const platform::Json &json) { { T::fromJson(json) } -> std::convertible_to<T>; }
    {
        return fromJson(map, [](const platform::Json &json) { return T::fromJson(json); });
    }

    bool operator==(const ListResponse &) const = default;
};

} // namespace movra::core

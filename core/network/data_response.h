#pragma once

#include "core/network/response_base.h"
#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"

#include <concepts>
#include <utility>

namespace movra::core {

namespace envelope_detail {

// The steps before a data envelope's data is converted, changing map: the
// map must be an object; absent or null "data" throws ResponseError (the
// failure of the envelope, or the success envelope itself); with decodeText a
// "data" text that holds JSON is replaced by the decoded value. Returns the
// envelope read, not yet judged.
ResponseBase prepareData(platform::Json &map, bool decodeText);

// data itself when it is an object; JsonTypeError otherwise.
const platform::Json &requireObject(const platform::Json &data);

} // namespace envelope_detail

// An envelope with one data value.
template <class T>
struct DataResponse : ResponseBase
{
    T data{};

    // Data that is a JSON object, or the text of one (decoded in place in
    // map), converted by convert(const Json &object). Throws ResponseError for
    // a failure code and for absent or null data, even with a success code;
    // JsonTypeError for a wrong envelope key and, on success, for data that is
    // not an object. The code is judged before the data is converted, so a
    // failing envelope throws ResponseError with the server's msg even when
    // its data would not convert.
    template <class Convert>
        requires std::invocable<Convert &, const platform::Json &>
    static DataResponse fromJson(platform::Json &map, Convert &&convert)
    {
        const ResponseBase envelope = envelope_detail::prepareData(map, true);
        return finish(envelope, map, [&](const platform::Json &data) {
            return T(convert(envelope_detail::requireObject(data)));
        });
    }

    // The bean's own reader as converter.
    static DataResponse fromJson(platform::Json &map)
        requires requires(const platform::Json &json) { { T::fromJson(json) } -> std::convertible_to<T>; }
    {
        return fromJson(map, [](const platform::Json &json) { return T::fromJson(json); });
    }

    // As fromJson, but the converter receives "data" as it is: any JSON value
    // (a list, a number, a text, an object); nothing is decoded.
    template <class Convert>
        requires std::invocable<Convert &, const platform::Json &>
    static DataResponse raw(platform::Json &map, Convert &&convert)
    {
        const ResponseBase envelope = envelope_detail::prepareData(map, false);
        return finish(envelope, map, [&](const platform::Json &data) { return T(convert(data)); });
    }

    bool operator==(const DataResponse &) const = default;

private:
    template <class Convert>
    static DataResponse finish(const ResponseBase &envelope, const platform::Json &map, Convert &&convert)
    {
        const platform::Json &data = map.at("data");
        if (!envelope.isSuccess())
            throw ResponseError::keepingData(envelope, [&] { return std::any(convert(data)); });
        try {
            return DataResponse{envelope, convert(data)};
        } catch (const platform::JsonTypeError &error) {
            throw error.inside("data");
        }
    }
};

} // namespace movra::core

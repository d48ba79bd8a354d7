#pragma once

// JSON text to a Json value, with the same result and the same errors as
// Json::parse (strict, well-formed UTF-8 only), for large texts: each object
// is built once its members are known, so that no member, with everything
// below it, is copied when the object grows. Json::parse copies an object's
// earlier members each time its storage grows (an ordered map keeps its keys
// const, so they cannot be moved), which makes it slow for large nested
// documents.

#include "platform/json/json.h"

#include <optional>
#include <string_view>

namespace movra::platform {

// Throws nlohmann's parse_error for text that is not one JSON value, and its
// out_of_range for a number beyond a double's range ("1e999").
Json parseJson(std::string_view text);

// The same, without exceptions: nothing for text that Json::parse(text,
// nullptr, false) would give as discarded.
std::optional<Json> tryParseJson(std::string_view text);

} // namespace movra::platform

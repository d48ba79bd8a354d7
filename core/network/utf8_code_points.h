#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace movra::core::network_detail {

// One code point read from text that may not be well-formed UTF-8.
struct CodePoint
{
    enum Kind { valid, loneSurrogate, illFormed };
    char32_t value = 0; // the code point, or the surrogate's code unit
    Kind kind = valid;
};

// Reads the code point at `pos` and moves `pos` past it. A surrogate
// written as three bytes is a lone surrogate unless a high one is followed by
// a low one, which then make one code point; any other ill-formed byte is
// one illFormed code point of its own.
CodePoint nextCodePoint(std::string_view text, std::size_t &pos);

void appendUtf8(std::string &out, char32_t codePoint);

} // namespace movra::core::network_detail

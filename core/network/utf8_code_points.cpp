/*
 * Reads and writes UTF-8 that may contain surrogates written as three bytes each. nextCodePoint
 * tries the sequence lengths from one to four bytes and reports what it found by kind instead of
 * failing, so a caller can loop over arbitrary bytes until the end. appendUtf8 is the writing side
 * and does not check its input.
 */
#include "core/network/utf8_code_points.h"

namespace movra::core::network_detail {

namespace {

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have the top bits 10: 0xA9 & 0xC0 is 0x80, while 0x41 & 0xC0 is 0x40.
    return (byte & 0xC0) == 0x80;
}

// The three-byte sequence at pos when it is well-formed in the generalised
// sense (surrogates allowed); 0 otherwise.
char32_t threeByteValue(std::string_view text, std::size_t pos)
{
    if (pos + 2 >= text.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[pos]);
    const auto b1 = static_cast<unsigned char>(text[pos + 1]);
    const auto b2 = static_cast<unsigned char>(text[pos + 2]);
    if ((b0 & 0xF0) != 0xE0 || !isContinuation(b1) || !isContinuation(b2))
        return 0;
    const char32_t value = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
    // Values below 0x800 have a shorter encoding and are refused, which also leaves 0 free to mean
    // failure. E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    return value >= 0x800 ? value : 0;
}

} // namespace

// pos must be below text.size(), as the first byte is read unchecked. Each call moves pos by at
// least one byte, so a loop over the text ends.
CodePoint nextCodePoint(std::string_view text, std::size_t &pos)
{
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return {b0, CodePoint::valid};
    }
    const std::size_t left = text.size() - pos;
    // C0 and C1 are left out because they could only encode values below 0x80.
    if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2 && isContinuation(static_cast<unsigned char>(text[pos + 1]))) {
        const char32_t value = (char32_t(b0 & 0x1F) << 6) | char32_t(text[pos + 1] & 0x3F);
        pos += 2;
        return {value, CodePoint::valid};
    }
    if (const char32_t value = threeByteValue(text, pos)) {
        pos += 3;
        if (value < 0xD800 || value > 0xDFFF)
            return {value, CodePoint::valid};
        // ED A0 BD ED B8 80 reads as D83D and DE00, giving 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. Without a low half, only the first three bytes are consumed.
        if (value <= 0xDBFF) {
            const char32_t low = threeByteValue(text, pos);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                pos += 3;
                return {0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00), CodePoint::valid};
            }
        }
        return {value, CodePoint::loneSurrogate};
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4) {
        const auto b1 = static_cast<unsigned char>(text[pos + 1]);
        const auto b2 = static_cast<unsigned char>(text[pos + 2]);
        const auto b3 = static_cast<unsigned char>(text[pos + 3]);
        if (isContinuation(b1) && isContinuation(b2) && isContinuation(b3)) {
            const char32_t value = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12)
                                   | (char32_t(b2 & 0x3F) << 6) | char32_t(b3 & 0x3F);
            // The lead byte alone is not enough: F0 80 would start an overlong form and F4 90 a
            // value above 0x10FFFF.
            if (value >= 0x10000 && value <= 0x10FFFF) {
                pos += 4;
                return {value, CodePoint::valid};
            }
        }
    }
    // Only one byte is skipped, so E2 41 gives one ill-formed code point and then "A".
    ++pos;
    return {0xFFFD, CodePoint::illFormed};
}

// 0xE9 becomes C3 A9. A surrogate is written as three bytes, 0xD83D as ED A0 BD, which
// nextCodePoint reads back.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace movra::core::network_detail

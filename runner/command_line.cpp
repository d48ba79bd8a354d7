/*
 * Turns UTF-16 arguments into UTF-8 strings. The pointer overload only measures its text and hands
 * a view to the other overload, which does the decoding. That one joins surrogate pairs into code
 * points and has appendUtf8 write each as one to four bytes.
 */
#include "runner/command_line.h"

namespace movra::runner {

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string utf8FromUtf16(const char16_t *text)
{
    if (!text)
        return {};
    // The limit is tested before the unit is read, so an unterminated text is read no further than
    // kMaxArgumentUnits units.
    std::size_t length = 0;
    while (length < kMaxArgumentUnits && text[length] != 0)
        ++length;
    return utf8FromUtf16(std::u16string_view(text, length));
}

std::string utf8FromUtf16(std::u16string_view text)
{
    const std::size_t zero = text.find(u'\0');
    if (zero != std::u16string_view::npos)
        text = text.substr(0, zero);
    if (text.size() > kMaxArgumentUnits)
        text = text.substr(0, kMaxArgumentUnits);

    std::string out;
    // Three bytes per unit is enough: a single unit needs at most three, and a surrogate pair
    // needs four for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit)) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1]))
                return {};
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0
            // 9F 98 80.
            const char32_t code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            appendUtf8(out, code);
            ++i;
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::vector<std::string> argumentsWithoutProgramName(const std::vector<std::u16string> &arguments)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        out.push_back(utf8FromUtf16(arguments[i]));
    return out;
}

} // namespace movra::runner

#pragma once

// The program's arguments as the application receives them: UTF-8, without
// the program name.

#include <string>
#include <string_view>
#include <vector>

namespace movra::runner {

// At most this many UTF-16 units are converted; longer text is cut there.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// UTF-16 to UTF-8. The text ends at its first zero unit (or after
// kMaxArgumentUnits units). A missing text, or one with an unpaired
// surrogate, gives an empty string.
std::string utf8FromUtf16(const char16_t *text);
std::string utf8FromUtf16(std::u16string_view text);

// Every argument but the first (the program name), converted with
// utf8FromUtf16; an argument that cannot be converted keeps its position as
// an empty string.
std::vector<std::string> argumentsWithoutProgramName(const std::vector<std::u16string> &arguments);

// The process's arguments, read again from the system (platform_*.cpp).
std::vector<std::string> readCommandLineArguments();

} // namespace movra::runner

#pragma once

#include <functional>
#include <optional>

namespace movra::core {

// What the platform offers for typing answers. The desktop build has no
// in-app keyboard; tests may turn it on to exercise the in-app modes.
class KeyboardCapabilities
{
public:
    KeyboardCapabilities() = delete;

    // Fixed by the build (false on the desktop) unless a test overrides it.
    static bool customKeyboardSupported();
    // Tests only: forces the capability; none restores the build's value.
    static void overrideCustomKeyboardSupported(std::optional<bool> supported);

    // Whether handwriting recognition is available right now. The
    // application installs the handwriting package's probe; false until then.
    static bool handwritingSupported();
    static void setHandwritingSupportedQuery(std::function<bool()> query);
};

} // namespace movra::core

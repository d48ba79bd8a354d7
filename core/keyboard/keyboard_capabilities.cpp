/*
 * Answers capability questions from two replaceable values: an optional override in front of the
 * build constant, and an installed handwriting probe.
 */
#include "core/keyboard/keyboard_capabilities.h"

namespace movra::core {

namespace {
// The desktop platforms have no in-app keyboard.
constexpr bool kBuildCustomKeyboardSupported = false;

// Being a function-local static, the value is built on first use, whatever the order of static
// initialisation elsewhere.
std::optional<bool> &customKeyboardOverride()
{
    static std::optional<bool> value;
    return value;
}

std::function<bool()> &handwritingQuery()
{
    static std::function<bool()> query;
    return query;
}
} // namespace

bool KeyboardCapabilities::customKeyboardSupported()
{
    return customKeyboardOverride().value_or(kBuildCustomKeyboardSupported);
}

void KeyboardCapabilities::overrideCustomKeyboardSupported(std::optional<bool> supported)
{
    customKeyboardOverride() = supported;
}

bool KeyboardCapabilities::handwritingSupported()
{
    const auto &query = handwritingQuery();
    // The probe runs on each call, so its answer may change between calls.
    return query ? query() : false;
}

void KeyboardCapabilities::setHandwritingSupportedQuery(std::function<bool()> query)
{
    handwritingQuery() = std::move(query);
}

} // namespace movra::core

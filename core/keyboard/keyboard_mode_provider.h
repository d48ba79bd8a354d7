#pragma once

#include "core/keyboard/keyboard_mode_controller.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::core {

// The application-wide keyboard mode: made from the stored choice on first
// read; the server's switch for the in-app keyboard is applied when the
// configuration answers (a late answer after disposal is dropped).
extern const platform::Provider<std::shared_ptr<KeyboardModeController>> keyboardModeProvider;

} // namespace movra::core

#pragma once

#include "platform/json/json.h"

namespace movra::core {
class AppGradients;
}

namespace movra::features::account {

// The configuration of the number-verification SDK's own login screen:
// its bars, logo, buttons, privacy line and colours (32-bit ARGB numbers,
// all from the theme's quick-login colour group). `compactBackItem` puts
// the back item in the SDK's default frame.
platform::Json buildUmengLoginUIConfig(const core::AppGradients &gradients, bool compactBackItem = false);

} // namespace movra::features::account

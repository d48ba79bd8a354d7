#pragma once

#include "core/theme/app_skin.h"

namespace movra::core {

// The big-words, forced-landscape and skin preferences.
class AppSettingsStorage
{
public:
    AppSettingsStorage() = delete;

    // "showBigWords"; only true is stored, off removes the key.
    static bool bigWordsEnabled();
    static bool enableBigWords();
    static bool disableBigWords();

    // "forceLandscape"; false when absent.
    static bool landscapeEnabled();
    static bool setLandscapeEnabled(bool value);

    // "appSkin" by name; light when absent or unknown.
    static AppSkin skin();
};

} // namespace movra::core

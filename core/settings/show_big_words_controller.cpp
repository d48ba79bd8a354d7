/*
 * Reads the stored preference on build, and writes a change to storage before publishing it.
 */
#include "core/settings/show_big_words_controller.h"

#include "core/layout/window_layout.h"
#include "core/settings/app_settings_storage.h"

namespace movra::core {

bool ShowBigWordsController::build(platform::Ref &)
{
    // Tested before storage is read, so a stored true is left in place and counts again in a
    // tablet layout.
    if (currentWindowLayout() == WindowLayoutMode::phone)
        return false;
    return AppSettingsStorage::bigWordsEnabled();
}

void ShowBigWordsController::set(bool value)
{
    if (value)
        AppSettingsStorage::enableBigWords();
    else
        AppSettingsStorage::disableBigWords();
    setState(value);
}

} // namespace movra::core

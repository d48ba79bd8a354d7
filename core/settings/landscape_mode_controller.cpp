/*
 * Keeps the forced-landscape state in step with storage and the device: set() stores first, then
 * publishes the state, then applies the orientation.
 */
#include "core/settings/landscape_mode_controller.h"

#include "core/layout/device_orientation.h"
#include "core/settings/app_settings_storage.h"

namespace movra::core {

bool LandscapeModeController::build(platform::Ref &) { return AppSettingsStorage::landscapeEnabled(); }

QCoro::Task<void> LandscapeModeController::set(bool value, std::optional<QSizeF> availableSize)
{
    // self stays in the coroutine frame until the co_await below has finished.
    auto self = retain();
    if (value != state()) {
        // A refused write throws before setState(), so the state keeps its old value.
        if (!AppSettingsStorage::setLandscapeEnabled(value))
            throw LandscapeSaveError();
        setState(value);
    }
    co_await applyDeviceOrientation(state(), availableSize);
}

} // namespace movra::core

/*
 * Creates the shared mode controller from the stored preference and starts a remote check beside
 * it, so readers get a controller without waiting for the network.
 */
#include "core/keyboard/keyboard_mode_provider.h"

#include "core/network/api/all_config_controller.h"
#include "core/settings/keyboard_preference_storage.h"

namespace movra::core {

namespace {
// The weak pointer keeps a slow request from prolonging the controller's life, and the shared flag
// stays readable after the provider is gone.
QCoro::Task<void> applyRemoteKeyboardSwitch(platform::Ref ref, std::weak_ptr<KeyboardModeController> controller,
                                            std::shared_ptr<bool> providerDisposed)
{
    bool allowed = false;
    try {
        allowed = co_await readCanUseCustomizeKeyboard(ref);
    } catch (...) {
        // A failed read counts as not allowed.
        allowed = false;
    }
    if (*providerDisposed)
        co_return;
    if (auto alive = controller.lock())
        alive->applyCanUseCustomKeyboard(allowed);
}
} // namespace

const platform::Provider<std::shared_ptr<KeyboardModeController>> keyboardModeProvider{
    [](platform::Ref &ref) {
        auto controller = std::make_shared<KeyboardModeController>(KeyboardPreferenceStorage::keyboardType());
        auto providerDisposed = std::make_shared<bool>(false);
        ref.onDispose([controller, providerDisposed] {
            *providerDisposed = true;
            controller->dispose();
        });
        // The task is not awaited; a QCoro task starts at once and runs on after its handle is
        // dropped.
        applyRemoteKeyboardSwitch(ref, controller, providerDisposed);
        return controller;
    }};

} // namespace movra::core

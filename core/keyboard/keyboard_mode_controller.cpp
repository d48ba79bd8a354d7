/*
 * Holds the selected typing mode and decides when it may change. The user's toggle() steps through
 * the modes and stores the result, while the remote switch can force system mode without storing
 * it. Both announce the change through notifyChanged(), which is silent after dispose(). Readers
 * get the selection filtered by the platform capability.
 */
#include "core/keyboard/keyboard_mode_controller.h"

#include "core/keyboard/keyboard_capabilities.h"
#include "core/settings/keyboard_preference_storage.h"

namespace movra::core {

namespace {
// The in-app capability is copied as a value here, while handwriting is a callback that is asked
// again each time.
KeyboardModeController::Hooks applicationKeyboardHooks()
{
    return {.supported = KeyboardCapabilities::customKeyboardSupported(),
            .handwritingSupported = [] { return KeyboardCapabilities::handwritingSupported(); },
            .store = [](const QString &text) { KeyboardPreferenceStorage::setKeyboardType(text); }};
}
} // namespace

KeyboardModeController::KeyboardModeController(const std::optional<QString> &stored, QObject *parent)
    : KeyboardModeController(stored, applicationKeyboardHooks(), parent)
{}

KeyboardModeController::KeyboardModeController(const std::optional<QString> &stored, Hooks hooks, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks))
{
    // Needs hooks_ to be set already, since the stored text is read in the light of handwriting
    // support.
    selected_ = keyboardTypeFromStorage(stored, handwritingSupported());
}

bool KeyboardModeController::handwritingSupported() const
{
    return hooks_.handwritingSupported && hooks_.handwritingSupported();
}

CustomKeyboardType KeyboardModeController::type() const
{
    // The selection is kept even when unsupported, but readers then see system.
    return hooks_.supported ? selected_ : CustomKeyboardType::system;
}

CustomKeyboardType KeyboardModeController::nextType() const
{
    if (!hooks_.supported)
        return CustomKeyboardType::system;
    // The cycle runs system, custom, handwrite, system; without handwriting, custom goes straight
    // back to system.
    switch (selected_) {
    case CustomKeyboardType::handwrite:
        return CustomKeyboardType::system;
    case CustomKeyboardType::system:
        return CustomKeyboardType::custom;
    case CustomKeyboardType::custom:
        return handwritingSupported() ? CustomKeyboardType::handwrite : CustomKeyboardType::system;
    }
    return CustomKeyboardType::system;
}

bool KeyboardModeController::toggle()
{
    // Toggling is a platform capability; the remote switch can forbid it.
    if (disposed_ || !hooks_.supported || !remoteAllowed_)
        return false;
    // The selection, the toggle mark and the stored text are all in place before listeners hear of
    // it, so a handler of changed() can already call consumeUserToggle().
    selected_ = nextType();
    userToggled_ = true;
    if (hooks_.store)
        hooks_.store(keyboardTypeStorageText(selected_));
    notifyChanged();
    return true;
}

void KeyboardModeController::applyCanUseCustomKeyboard(bool allowed)
{
    if (disposed_ || !hooks_.supported || allowed == remoteAllowed_)
        return;
    remoteAllowed_ = allowed;
    // Allowing it again later does not bring back the earlier mode; the selection stays system
    // until the user toggles.
    if (!allowed)
        selected_ = CustomKeyboardType::system; // in memory only
    notifyChanged();
}

bool KeyboardModeController::consumeUserToggle()
{
    // Reading clears the mark: after one toggle the first call returns true and the next false.
    const bool toggled = userToggled_;
    userToggled_ = false;
    return toggled;
}

void KeyboardModeController::dispose()
{
    disposed_ = true;
}

void KeyboardModeController::notifyChanged()
{
    if (!disposed_)
        emit changed();
}

} // namespace movra::core

#include "moc_keyboard_mode_controller.cpp"

#pragma once

#include "core/keyboard/custom_keyboard_type.h"

#include <QObject>
#include <functional>
#include <optional>

namespace movra::core {

// The application's one choice of how answers are typed. Readers use type(),
// which is system wherever the platform has no in-app keyboard.
class KeyboardModeController : public QObject
{
    Q_OBJECT
    // CustomKeyboardType as a number: 0 system, 1 custom, 2 handwrite.
    Q_PROPERTY(int type READ typeValue NOTIFY changed)
    Q_PROPERTY(bool useCustomKeyboard READ useCustomKeyboard NOTIFY changed)
    Q_PROPERTY(bool canUseCustomKeyboard READ canUseCustomKeyboard NOTIFY changed)

public:
    struct Hooks
    {
        // The platform capability, taken once at creation.
        bool supported = false;
        // Asked whenever the cycle or the stored text meets handwriting.
        std::function<bool()> handwritingSupported;
        // Stores the new type's text; not awaited, failures ignored.
        std::function<void(const QString &)> store;
    };

    // With the capabilities and preferences of the application.
    explicit KeyboardModeController(const std::optional<QString> &stored, QObject *parent = nullptr);
    KeyboardModeController(const std::optional<QString> &stored, Hooks hooks, QObject *parent = nullptr);

    CustomKeyboardType type() const;
    int typeValue() const { return static_cast<int>(type()); }
    bool useCustomKeyboard() const { return type() != CustomKeyboardType::system; }
    bool canUseCustomKeyboard() const { return hooks_.supported && remoteAllowed_; }
    CustomKeyboardType nextType() const;

    Q_INVOKABLE bool toggle();
    void applyCanUseCustomKeyboard(bool allowed);
    Q_INVOKABLE bool consumeUserToggle();
    void dispose();
    bool isDisposed() const { return disposed_; }

signals:
    void changed();

private:
    void notifyChanged();
    bool handwritingSupported() const;

    Hooks hooks_;
    CustomKeyboardType selected_;
    bool remoteAllowed_ = true;
    bool userToggled_ = false;
    bool disposed_ = false;
};

} // namespace movra::core

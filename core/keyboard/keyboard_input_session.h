#pragma once

#include "core/keyboard/custom_keyboard_type.h"
#include "core/keyboard/keyboard_text_controller.h"

#include <QObject>
#include <QPointer>

namespace movra::core {

class KeyboardModeController;

// Binds one answer field to the keyboard mode: owns the field's text and
// focus, shows and hides the system keyboard, applies in-app keys at the
// caret and cycles the mode for its page. The page disposes it.
class KeyboardInputSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int keyboardType READ keyboardTypeValue NOTIFY changed)
    Q_PROPERTY(bool useCustomKeyboard READ useCustomKeyboard NOTIFY changed)
    Q_PROPERTY(QString switchLabel READ switchLabel NOTIFY changed)
    Q_PROPERTY(movra::core::KeyboardTextController *textController READ textController CONSTANT)
    Q_PROPERTY(movra::core::KeyboardFocusNode *focusNode READ focusNode CONSTANT)

public:
    // The controller is not owned and must outlive the session's use.
    explicit KeyboardInputSession(KeyboardModeController *modeController, QObject *parent = nullptr);
    ~KeyboardInputSession() override;

    CustomKeyboardType keyboardType() const;
    int keyboardTypeValue() const { return static_cast<int>(keyboardType()); }
    bool useCustomKeyboard() const;
    // No label on the desktop: the switch action is hidden.
    QString switchLabel() const { return {}; }
    KeyboardTextController *textController() const { return text_; }
    KeyboardFocusNode *focusNode() const { return focus_; }
    bool isDisposed() const { return disposed_; }

    Q_INVOKABLE void requestKeyboard();
    Q_INVOKABLE bool toggle();
    Q_INVOKABLE void dismissKeyboard();
    Q_INVOKABLE void unfocus();
    Q_INVOKABLE void syncInputValue(const QString &text);
    Q_INVOKABLE void onFieldTap(const QString &text);
    // One in-app key ("" deletes) applied to `text` at the field's
    // selection; returns the new answer.
    Q_INVOKABLE QString applyKeyInput(const QString &input, const QString &text);
    Q_INVOKABLE bool consumeUserToggle();
    // Focuses the field and hides the system keyboard, keeping the caret.
    Q_INVOKABLE void refocusThenHideSystemKeyboard();
    Q_INVOKABLE void dispose();

signals:
    void changed();

private:
    void ensureSystemKeyboardShown();
    void hideSystemKeyboard();
    void writeInput(const QString &text, int caret);

    QPointer<KeyboardModeController> mode_;
    KeyboardTextController *text_;
    KeyboardFocusNode *focus_;
    bool disposed_ = false;
};

} // namespace movra::core

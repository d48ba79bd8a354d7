/*
 * Ties one field's text, selection and focus to the shared keyboard mode. Focus changes go through
 * the focus node, and system keyboard calls through a helper that logs failures. Work that must
 * follow the field's own update is put off to the next frame and checks there that the session
 * still exists and is not disposed. After dispose() the editing and focus methods have no effect.
 */
#include "core/keyboard/keyboard_input_session.h"

#include "core/keyboard/keyboard_input.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "core/keyboard/keyboard_text_controller.h"
#include "core/keyboard/next_frame.h"
#include "core/keyboard/system_text_input.h"
#include "core/logger/app_log.h"

#include <algorithm>
#include <exception>

namespace movra::core {

namespace {
// Exceptions stop here, so a missing input method costs a debug line and does not break the
// caller's focus or mode change.
void invokeSystemTextInput(const QString &method)
{
    try {
        SystemTextInput::instance().invoke(method);
    } catch (const std::exception &error) {
        AppLog::debug(QString::fromUtf8("[Keyboard] %1 失败: %2").arg(method, QString::fromUtf8(error.what())));
    } catch (...) {
        AppLog::debug(QString::fromUtf8("[Keyboard] %1 失败: unknown").arg(method));
    }
}
} // namespace

KeyboardInputSession::KeyboardInputSession(KeyboardModeController *modeController, QObject *parent)
    : QObject(parent), mode_(modeController), text_(new KeyboardTextController(this)),
      focus_(new KeyboardFocusNode(this))
{
    // Passes the mode's change on as the session's own, because keyboardType and useCustomKeyboard
    // are read through the mode.
    if (mode_)
        connect(mode_, &KeyboardModeController::changed, this, [this] {
            if (!disposed_)
                emit changed();
        });
}

KeyboardInputSession::~KeyboardInputSession() = default;

CustomKeyboardType KeyboardInputSession::keyboardType() const
{
    return mode_ ? mode_->type() : CustomKeyboardType::system;
}

bool KeyboardInputSession::useCustomKeyboard() const
{
    return mode_ && mode_->useCustomKeyboard();
}

void KeyboardInputSession::requestKeyboard()
{
    if (disposed_)
        return;
    focus_->requestFocus();
    if (keyboardType() == CustomKeyboardType::system)
        ensureSystemKeyboardShown();
}

bool KeyboardInputSession::toggle()
{
    // The mode's toggle() stands last in the condition, so a disposed session never changes the
    // shared mode.
    if (disposed_ || !mode_ || !mode_->toggle())
        return false;
    if (mode_->type() == CustomKeyboardType::system) {
        focus_->requestFocus();
        ensureSystemKeyboardShown();
    } else {
        refocusThenHideSystemKeyboard();
    }
    return true;
}

void KeyboardInputSession::dismissKeyboard()
{
    if (disposed_)
        return;
    focus_->unfocus();
    hideSystemKeyboard();
}

// Gives up focus only; dismissKeyboard() also hides the system keyboard.
void KeyboardInputSession::unfocus()
{
    if (!disposed_)
        focus_->unfocus();
}

void KeyboardInputSession::syncInputValue(const QString &text)
{
    // Equal text returns early and keeps the caret where it is; different text puts the caret at
    // its end.
    if (disposed_ || text_->text() == text)
        return;
    text_->setValue(text, int(text.size()), int(text.size()));
}

void KeyboardInputSession::onFieldTap(const QString &text)
{
    syncInputValue(text);
    requestKeyboard();
}

QString KeyboardInputSession::applyKeyInput(const QString &input, const QString &text)
{
    if (disposed_)
        return text;
    // The caller's text is edited with the controller's selection. If the two are out of step,
    // applyKeyboardInput() clamps the offsets.
    const auto edit = applyKeyboardInput(
        input, {.start = text_->selectionStart(), .end = text_->selectionEnd()}, text);
    writeInput(edit.text, edit.caret);
    return edit.text;
}

bool KeyboardInputSession::consumeUserToggle()
{
    return mode_ && mode_->consumeUserToggle();
}

void KeyboardInputSession::refocusThenHideSystemKeyboard()
{
    if (disposed_)
        return;
    focus_->requestFocus();
    // The QPointer covers a session destroyed before the frame, and the flag one that was disposed
    // but still exists.
    NextFrame::schedule([self = QPointer(this)] {
        if (!self || self->disposed_)
            return;
        // Focus may have been lost during the frame, so it is asked for again before hiding.
        if (!self->focus_->hasFocus())
            self->focus_->requestFocus();
        self->hideSystemKeyboard();
    });
}

// Hiding is blocked once the flag is set, so a page that wants the system keyboard gone must call
// dismissKeyboard() first.
void KeyboardInputSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    if (mode_)
        disconnect(mode_, nullptr, this, nullptr);
}

void KeyboardInputSession::ensureSystemKeyboardShown()
{
    NextFrame::schedule([self = QPointer(this)] {
        // A field that lost focus while waiting, for example through dismissKeyboard(), must not
        // bring the keyboard back.
        if (!self || self->disposed_ || !self->focus_->hasFocus())
            return;
        invokeSystemTextInput(QStringLiteral("TextInput.show"));
    });
}

void KeyboardInputSession::hideSystemKeyboard()
{
    if (!disposed_)
        invokeSystemTextInput(QStringLiteral("TextInput.hide"));
}

void KeyboardInputSession::writeInput(const QString &text, int caret)
{
    if (disposed_)
        return;
    caret = std::clamp(caret, 0, int(text.size()));
    text_->setValue(text, caret, caret);
    // A rebuild of the field before the next frame must not move the caret.
    NextFrame::schedule([self = QPointer(this), text, caret] {
        if (!self || self->disposed_)
            return;
        // Different text means a later edit has set its own caret, so this older step leaves it
        // alone.
        if (self->text_->text() == text && !self->text_->isCollapsedAt(caret))
            self->text_->setSelection(caret, caret);
    });
}

} // namespace movra::core

#include "moc_keyboard_input_session.cpp"

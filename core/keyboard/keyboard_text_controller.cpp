#include "core/keyboard/keyboard_text_controller.h"

namespace movra::core {

void KeyboardTextController::setValue(const QString &text, int selectionStart, int selectionEnd)
{
    const bool textChanges = text != text_;
    text_ = text;
    if (textChanges)
        emit textChanged();
    setSelection(selectionStart, selectionEnd);
}

void KeyboardTextController::setSelection(int selectionStart, int selectionEnd)
{
    if (selectionStart == selectionStart_ && selectionEnd == selectionEnd_)
        return;
    selectionStart_ = selectionStart;
    selectionEnd_ = selectionEnd;
    emit selectionChanged();
}

void KeyboardFocusNode::requestFocus()
{
    // The field takes the focus and reports it; without a field the request
    // still counts, so that a field made later finds it.
    reportFocus(true);
    emit focusRequested();
}

void KeyboardFocusNode::unfocus()
{
    reportFocus(false);
    emit unfocusRequested();
}

void KeyboardFocusNode::reportFocus(bool hasFocus)
{
    if (hasFocus == hasFocus_)
        return;
    hasFocus_ = hasFocus;
    emit hasFocusChanged();
}

} // namespace movra::core

#include "moc_keyboard_text_controller.cpp"

/*
 * Stores the newest draft before announcing it, so a listener that reads draft() during
 * draftFilled gets the new text.
 */
#include "shared/widgets/ai_chat_input_controller.h"

namespace movra::shared {

AiChatInputController::AiChatInputController(QObject *parent) : QObject(parent) {}

void AiChatInputController::fillText(const QString &text)
{
    draft_ = text;
    emit draftFilled();
}

} // namespace movra::shared

#include "moc_ai_chat_input_controller.cpp"

/*
 * Offers key sounds to QML by forwarding each call to a KeyFeedback object created in the
 * constructor. The player factory handed to that object sits in one static shared by the whole
 * process, which setPlayerFactory replaces.
 */
#include "shared/widgets/keyboard/keyboard_key_feedback.h"

#include "vanto_audio/src/scope/key_feedback.h"

namespace movra::shared {

namespace {
// A function-local static is built on first use, so access does not depend on the initialisation
// order of other globals.
vanto_audio::KeyFeedbackPlayer::Factory &keyboardPlayerFactory()
{
    static vanto_audio::KeyFeedbackPlayer::Factory factory;
    return factory;
}
} // namespace

KeyboardKeyFeedback::KeyboardKeyFeedback(QObject *parent)
    : QObject(parent), feedback_(std::make_unique<vanto_audio::KeyFeedback>(keyboardPlayerFactory()))
{}

void KeyboardKeyFeedback::setPlayerFactory(vanto_audio::KeyFeedbackPlayer::Factory factory)
{
    keyboardPlayerFactory() = std::move(factory);
}

// KeyFeedback releases its players when it goes.
KeyboardKeyFeedback::~KeyboardKeyFeedback() = default;

void KeyboardKeyFeedback::tap()
{
    feedback_->tap();
}

void KeyboardKeyFeedback::deleteKey()
{
    feedback_->deleteKey();
}

} // namespace movra::shared

#include "moc_keyboard_key_feedback.cpp"

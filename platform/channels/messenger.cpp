/*
 * Defines the virtual destructor through which implementations are destroyed as a Messenger.
 */
#include "platform/channels/messenger.h"

namespace movra::platform {

Messenger::~Messenger() = default;

} // namespace movra::platform

/*
 * Defines the interface's virtual destructor out of line.
 */
#include "platform/secure_store/secret_store.h"

namespace movra::platform {

SecretStore::~SecretStore() = default;

} // namespace movra::platform

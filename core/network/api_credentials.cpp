/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "core/network/api_credentials.h"

namespace movra::core {

ApiCredentials::~ApiCredentials() = default;

} // namespace movra::core

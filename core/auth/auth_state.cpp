/*
 * Defines the bean members of AuthState from the header's field list.
 */
#include "core/auth/auth_state.h"

namespace movra::core {

MOVRA_BEAN_DEFINE(AuthState, MOVRA_AUTH_STATE_FIELDS)

} // namespace movra::core

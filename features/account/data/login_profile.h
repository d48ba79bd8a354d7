#pragma once

#include "core/user/user_info.h"

namespace movra::features::account {

struct LoginResultBean;

// The user profile a login answer brings: nick name, avatar, avatar frame,
// phone, role and days studied (none without study data); the rest stays
// empty.
core::UserInfo profileOf(const LoginResultBean &result);

} // namespace movra::features::account

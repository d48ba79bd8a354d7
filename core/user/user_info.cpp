/*
 * Expands the bean definition macro for UserInfo over its field list.
 */
#include "core/user/user_info.h"

namespace movra::core {

MOVRA_BEAN_DEFINE(UserInfo, MOVRA_USER_INFO_FIELDS)

} // namespace movra::core

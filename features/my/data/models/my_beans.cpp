/*
 * Generates the menu record's member definitions from its field list macro.
 */
#include "features/my/data/models/my_beans.h"

namespace movra::features::my {

MOVRA_BEAN_DEFINE(UserCenterMenuBean, MOVRA_USER_CENTER_MENU_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserCenterMenuBean)

} // namespace movra::features::my

/*
 * Expands the field list into the definitions that AppUpdateBean needs.
 */
#include "core/update/app_update_bean.h"

namespace movra::core {

MOVRA_BEAN_DEFINE(AppUpdateBean, MOVRA_APP_UPDATE_BEAN_FIELDS)

} // namespace movra::core

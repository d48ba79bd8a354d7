/*
 * Generates the out-of-line bean code from the header's field list.
 */
#include "core/device/judge_app_update_params.h"

namespace movra::core {

MOVRA_BEAN_DEFINE(JudgeAppUpdateParams, MOVRA_JUDGE_APP_UPDATE_PARAMS_FIELDS)

} // namespace movra::core

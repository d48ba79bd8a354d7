/*
 * Expands the field list into the definitions of the token bean.
 */
#include "shared/ai/ai_app_token_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(AiAppTokenBean, MOVRA_AI_APP_TOKEN_BEAN_FIELDS)

} // namespace movra::shared

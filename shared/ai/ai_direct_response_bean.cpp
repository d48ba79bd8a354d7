/*
 * Defines the four answer beans from their field lists, with nested beans ahead of those that hold
 * them.
 */
#include "shared/ai/ai_direct_response_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(AiDirectMessageBean, MOVRA_AI_DIRECT_MESSAGE_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(AiDirectChoiceBean, MOVRA_AI_DIRECT_CHOICE_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(AiDirectOutputBean, MOVRA_AI_DIRECT_OUTPUT_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(AiDirectResponseBean, MOVRA_AI_DIRECT_RESPONSE_BEAN_FIELDS)

} // namespace movra::shared

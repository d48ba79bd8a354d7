/*
 * Generates the out-of-line code of both beans from their field lists.
 */
#include "features/spoken/data/models/spoken_ai_beans.h"

namespace movra::features::spoken {

MOVRA_BEAN_DEFINE(ReasoningTokenBean, MOVRA_REASONING_TOKEN_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(AiFreeSystemBean, MOVRA_AI_FREE_SYSTEM_BEAN_FIELDS)

} // namespace movra::features::spoken

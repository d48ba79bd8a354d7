/*
 * Hands MOVRA_BEAN_DEFINE the same field lists that the header gives to MOVRA_BEAN for each bean.
 */
#include "shared/evaluation/voice_evaluation_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(VoiceEvaluationPhoneBean, MOVRA_VOICE_EVALUATION_PHONE_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(VoiceEvaluationWordBean, MOVRA_VOICE_EVALUATION_WORD_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(VoiceEvaluationBean, MOVRA_VOICE_EVALUATION_BEAN_FIELDS)

} // namespace movra::shared

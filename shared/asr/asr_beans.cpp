/*
 * Expands MOVRA_BEAN_DEFINE for both answer beans from the header's field lists.
 */
#include "shared/asr/asr_beans.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(VoiceAliNlsAsrTokenBean, MOVRA_VOICE_ALI_NLS_ASR_TOKEN_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(VoiceTranslateBean, MOVRA_VOICE_TRANSLATE_BEAN_FIELDS)

} // namespace movra::shared

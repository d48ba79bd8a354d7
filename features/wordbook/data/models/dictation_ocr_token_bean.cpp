/*
 * Defines the token bean from its field list and passes its stored address through the caller's
 * policy to obtain a QUrl.
 */
#include "features/wordbook/data/models/dictation_ocr_token_bean.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(DictationOcrTokenBean, MOVRA_DICTATION_OCR_TOKEN_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(DictationOcrTokenBean)

QUrl DictationOcrTokenBean::visionAddress(const shared::OutsideAddressPolicy &policy) const
{
    // An absent address goes in as an empty string, so the policy decides that case too.
    return policy.check(uncheckedDashcodeUrl.value_or(QString()));
}

} // namespace movra::features::wordbook

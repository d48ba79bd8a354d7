/*
 * Defines the token bean's functions from the header's field list and passes the server's address
 * through the policy check.
 */
#include "features/wordbook/data/models/ocr_ai_token_bean.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(OcrAiTokenBean, MOVRA_OCR_AI_TOKEN_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(OcrAiTokenBean)

QUrl OcrAiTokenBean::visionAddress(const shared::OutsideAddressPolicy &policy) const
{
    // An absent address is checked as an empty one, so the optional is not dereferenced while
    // empty.
    return policy.check(uncheckedDashscopeUrl.value_or(QString()));
}

} // namespace movra::features::wordbook

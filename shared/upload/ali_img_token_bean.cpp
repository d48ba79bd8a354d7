/*
 * Expands the defining bean macros for AliImgTokenBean over the header's field list.
 */
#include "shared/upload/ali_img_token_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(AliImgTokenBean, MOVRA_ALI_IMG_TOKEN_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(AliImgTokenBean)

} // namespace movra::shared

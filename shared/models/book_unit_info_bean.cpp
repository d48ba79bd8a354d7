/*
 * Turns the header's field lists into the definitions of both beans and of their hash and text
 * functions.
 */
#include "shared/models/book_unit_info_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(UnitInfoBean, MOVRA_UNIT_INFO_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UnitInfoBean)

MOVRA_BEAN_DEFINE(BookUnitInfoBean, MOVRA_BOOK_UNIT_INFO_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookUnitInfoBean)

} // namespace movra::shared

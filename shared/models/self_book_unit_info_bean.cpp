/*
 * Defines the page, unit and book beans from the header's field lists, with hash and text
 * functions derived from their JSON form.
 */
#include "shared/models/self_book_unit_info_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(BookPageBean, MOVRA_BOOK_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookPageBean)

MOVRA_BEAN_DEFINE(BookUnitPageBean, MOVRA_BOOK_UNIT_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookUnitPageBean)

MOVRA_BEAN_DEFINE(SelfBookUnitInfoBean, MOVRA_SELF_BOOK_UNIT_INFO_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SelfBookUnitInfoBean)

} // namespace movra::shared

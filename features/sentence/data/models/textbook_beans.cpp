/*
 * Expands three of the beans from the same field lists their declarations use, so a field is added
 * or renamed in its list alone.
 */
#include "features/sentence/data/models/textbook_beans.h"

namespace movra::features::sentence {

MOVRA_BEAN_DEFINE(UnitPageInfoBean, MOVRA_UNIT_PAGE_INFO_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UnitPageInfoBean)
MOVRA_BEAN_DEFINE(BookAddDataBean, MOVRA_BOOK_ADD_DATA_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookAddDataBean)
MOVRA_BEAN_DEFINE(NewBookNameBean, MOVRA_NEW_BOOK_NAME_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(NewBookNameBean)

} // namespace movra::features::sentence

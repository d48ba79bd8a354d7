/*
 * Expands the header's field lists once more through the define macros, so a field added to a list
 * reaches struct and definition together.
 */
#include "features/wordbook/data/models/word_tab_beans.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(WordTabBean, MOVRA_WORD_TAB_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordTabBean)
MOVRA_BEAN_DEFINE(WordTabListBean, MOVRA_WORD_TAB_LIST_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordTabListBean)
MOVRA_BEAN_DEFINE(UserReviewWordTopBean, MOVRA_USER_REVIEW_WORD_TOP_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserReviewWordTopBean)

} // namespace movra::features::wordbook

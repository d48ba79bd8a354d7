/*
 * Applies the bean definition macro to the three phonics structs, each with the field list its
 * declaration uses.
 */
#include "core/models/book_unit_words_phonics_data_bean.h"

namespace movra::core {

MOVRA_BEAN_DEFINE(PhonicesLineDataBean, MOVRA_PHONICES_LINE_DATA_BEAN_FIELDS)

MOVRA_BEAN_DEFINE(BookUnitWordsPhonicsSplitDataBean, MOVRA_BOOK_UNIT_WORDS_PHONICS_SPLIT_DATA_BEAN_FIELDS)

MOVRA_BEAN_DEFINE(BookUnitWordsPhonicsDataBean, MOVRA_BOOK_UNIT_WORDS_PHONICS_DATA_BEAN_FIELDS)

} // namespace movra::core

/*
 * Defines the syllable bean from its field list, with hash and text functions.
 */
#include "shared/models/words_syllable_split_data_bean.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(WordsSyllableSplitDataBean, MOVRA_WORDS_SYLLABLE_SPLIT_DATA_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordsSyllableSplitDataBean)

} // namespace movra::shared

/*
 * Expands the define macros for the card bean, then for the board that carries two vectors of such
 * cards.
 */
#include "features/wordbook/data/models/words_crush_beans.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(WordsCrushResultBean, MOVRA_WORDS_CRUSH_RESULT_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordsCrushResultBean)
MOVRA_BEAN_DEFINE(WordsCrushResult, MOVRA_WORDS_CRUSH_RESULT_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordsCrushResult)

} // namespace movra::features::wordbook

/*
 * Generates the out-of-line half of the three bean types, feeding each macro the same field list
 * the header used, so a field is added in the header alone.
 */
#include "features/sentence/reading/ai_speaking_detail/data/models/scene_detail_beans.h"

namespace movra::features::sentence::ai_speaking_detail {

MOVRA_BEAN_DEFINE(SceneDetailBean, MOVRA_SCENE_DETAIL_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SceneDetailBean)
MOVRA_BEAN_DEFINE(SceneBookSentenceBean, MOVRA_SCENE_BOOK_SENTENCE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SceneBookSentenceBean)
MOVRA_BEAN_DEFINE(SceneBookWordBean, MOVRA_SCENE_BOOK_WORD_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SceneBookWordBean)

} // namespace movra::features::sentence::ai_speaking_detail

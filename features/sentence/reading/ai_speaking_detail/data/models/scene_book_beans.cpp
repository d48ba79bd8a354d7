/*
 * Expands the definitions of the three beans from the field lists their structs are declared with,
 * so a changed field needs an edit in the header's list alone.
 */
#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

namespace movra::features::sentence::ai_speaking_detail {

MOVRA_BEAN_DEFINE(SceneBookSentenceItemBean, MOVRA_SCENE_BOOK_SENTENCE_ITEM_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SceneBookSentenceItemBean)
MOVRA_BEAN_DEFINE(SceneBookWordItemBean, MOVRA_SCENE_BOOK_WORD_ITEM_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(SceneBookWordItemBean)
MOVRA_BEAN_DEFINE(ExportPdfBean, MOVRA_SCENE_EXPORT_PDF_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(ExportPdfBean)

} // namespace movra::features::sentence::ai_speaking_detail

/*
 * Expands the define macros for a single hit, then for the reply that holds a vector of hits.
 */
#include "features/wordbook/data/models/words_search_beans.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(WordsSearchListBean, MOVRA_WORDS_SEARCH_LIST_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordsSearchListBean)

MOVRA_BEAN_DEFINE(WordsSearchResultBean, MOVRA_WORDS_SEARCH_RESULT_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WordsSearchResultBean)

} // namespace movra::features::wordbook

/*
 * Expands the header's two field lists into the bean definitions; each DEFINE must name the list
 * its struct was declared with.
 */
#include "features/reading/data/models/book_index_bean.h"

namespace movra::features::reading {

MOVRA_BEAN_DEFINE(BookIndexCatalogueBean, MOVRA_BOOK_INDEX_CATALOGUE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookIndexCatalogueBean)
MOVRA_BEAN_DEFINE(BookIndexBean, MOVRA_BOOK_INDEX_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookIndexBean)

} // namespace movra::features::reading

/*
 * Expands the header's field lists again, so declarations and definitions stay in step.
 */
#include "features/common/data/customer_service_beans.h"

namespace movra::features::common {

MOVRA_BEAN_DEFINE(PdfMinAppBean, MOVRA_PDF_MIN_APP_BEAN_FIELDS)
MOVRA_BEAN_DEFINE(GradeVtCodeBean, MOVRA_GRADE_VT_CODE_BEAN_FIELDS)

} // namespace movra::features::common

/*
 * Defines the review-group bean's functions from the same field list that declares it.
 */
#include "features/wordbook/data/models/user_review_result_bean.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(UserReviewResultBean, MOVRA_USER_REVIEW_RESULT_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserReviewResultBean)

} // namespace movra::features::wordbook

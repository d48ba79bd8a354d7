#pragma once

class QQmlEngine;

namespace movra::features::wordbook::review_method {

// The page of "/wordbook/aibhs-show" and the two views the review pages
// share (PlanReviewReviewLogicButton, ReviewPopup), in the module
// Movra.Features.Wordbook.ReviewMethod.
void registerReviewMethodQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::review_method

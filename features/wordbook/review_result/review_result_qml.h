#pragma once

class QQmlEngine;

namespace movra::features::wordbook::review_result {

// The review result's views and the page of "/wordbook/review-result".
// The page navigates with the engine's wordbook context's router
// (registerWordbookHomeQml).
void registerReviewResultQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::review_result

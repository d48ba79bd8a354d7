#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::review_result {

// The review result's views and the page of "/wordbook/review-result".
// The page navigates with `container`'s router.
void registerReviewResultQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::review_result

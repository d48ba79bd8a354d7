#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::deep_review {

// The deep review's views and the page of "/wordbook/new-review". The page
// works in `container`.
void registerDeepReviewQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::deep_review

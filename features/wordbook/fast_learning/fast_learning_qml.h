#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::fast_learning {

// Registers the fast-learning views and the page of "/wordbook/fast-learning",
// which works in `container`.
void registerFastLearningQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::fast_learning

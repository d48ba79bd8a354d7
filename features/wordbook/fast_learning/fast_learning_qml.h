#pragma once

class QQmlEngine;

namespace movra::features::wordbook::fast_learning {

// Registers the fast-learning views and the page of "/wordbook/fast-learning".
void registerFastLearningQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::fast_learning

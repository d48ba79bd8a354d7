#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::complete_exercise {

// The exercise summary's views and the page of "/wordbook/complete-exercise".
// The page works in `container`.
void registerCompleteExerciseQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::complete_exercise

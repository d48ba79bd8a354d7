#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::exercise_content_picker {

// The picker's views and its page at "/wordbook/select-unit" (with
// exerciseType and slsHome); the engine's views work in `container`.
void registerExerciseContentPickerQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::exercise_content_picker

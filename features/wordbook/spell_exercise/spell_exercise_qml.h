#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::spell_exercise {

// The spelling exercise's views and its page at "/wordbook/spell-exercise".
// The page works in `container` and imports the word-learning study views
// (registerWordLearningQml).
void registerSpellExerciseQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::spell_exercise

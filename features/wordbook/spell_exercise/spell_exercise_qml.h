#pragma once

class QQmlEngine;

namespace movra::features::wordbook::spell_exercise {

// The spelling exercise's views and its page at "/wordbook/spell-exercise".
// The page works in the engine's wordbook context (registerWordbookHomeQml)
// and imports the word-learning study views (registerWordLearningQml).
void registerSpellExerciseQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::spell_exercise

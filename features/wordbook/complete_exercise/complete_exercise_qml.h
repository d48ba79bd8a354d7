#pragma once

class QQmlEngine;

namespace movra::features::wordbook::complete_exercise {

// The exercise summary's views and the page of "/wordbook/complete-exercise".
// The page works in the engine's wordbook context (registerWordbookHomeQml).
void registerCompleteExerciseQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::complete_exercise

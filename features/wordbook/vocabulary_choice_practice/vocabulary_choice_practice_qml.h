#pragma once

class QQmlEngine;

namespace movra::features::wordbook::vocabulary_choice_practice {

// The choice practice's views and the page of "/wordbook/select-exercise".
// The page works in the engine's wordbook context (registerWordbookHomeQml).
void registerVocabularyChoicePracticeQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::vocabulary_choice_practice

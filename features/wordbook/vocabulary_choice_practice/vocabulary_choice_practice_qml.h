#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::vocabulary_choice_practice {

// The choice practice's views and the page of "/wordbook/select-exercise".
// The page works in `container`.
void registerVocabularyChoicePracticeQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::vocabulary_choice_practice

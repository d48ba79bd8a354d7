#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::word_dictation {

// The dictation's views and its pages: "/wordbook/dictation", its photo
// check's result "/wordbook/select-result" and the word import
// "/wordbook/select-unit-add-words". The pages work in `container`; the
// dictation imports the word-learning study views (registerWordLearningQml).
void registerWordDictationQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::word_dictation

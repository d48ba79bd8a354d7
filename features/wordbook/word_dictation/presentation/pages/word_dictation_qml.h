#pragma once

class QQmlEngine;

namespace movra::features::wordbook::word_dictation {

// The dictation's views and its pages: "/wordbook/dictation", its photo
// check's result "/wordbook/select-result" and the word import
// "/wordbook/select-unit-add-words". The pages work in the engine's
// wordbook context (registerWordbookHomeQml); the dictation imports the
// word-learning study views (registerWordLearningQml).
void registerWordDictationQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::word_dictation

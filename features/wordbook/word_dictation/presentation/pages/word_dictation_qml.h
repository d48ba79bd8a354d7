#pragma once

class QQmlEngine;

namespace movra::features::wordbook::word_dictation {

// The dictation's views and its page at "/wordbook/dictation". The page
// works in the engine's wordbook context (registerWordbookHomeQml) and
// imports the word-learning study views (registerWordLearningQml).
void registerWordDictationQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::word_dictation

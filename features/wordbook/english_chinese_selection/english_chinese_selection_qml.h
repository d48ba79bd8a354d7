#pragma once

class QQmlEngine;

namespace movra::features::wordbook::english_chinese_selection {

// The selection's views and its page at "/wordbook/english-chinese-selection".
// The page works in the engine's wordbook context (registerWordbookHomeQml)
// and imports the word-learning study views (registerWordLearningQml).
void registerEnglishChineseSelectionQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::english_chinese_selection

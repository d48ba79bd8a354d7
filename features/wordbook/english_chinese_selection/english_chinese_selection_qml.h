#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::english_chinese_selection {

// The selection's views and its page at "/wordbook/english-chinese-selection".
// The page works in `container` and imports the word-learning study views
// (registerWordLearningQml).
void registerEnglishChineseSelectionQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::english_chinese_selection

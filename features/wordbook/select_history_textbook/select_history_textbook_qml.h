#pragma once

class QQmlEngine;

namespace movra::features::wordbook::select_history_textbook {

// The views of the textbook history and its page at
// "/wordbook/select-history-textbook". The page works in the engine's
// wordbook context (registerWordbookHomeQml).
void registerSelectHistoryTextbookQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::select_history_textbook

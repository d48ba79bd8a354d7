#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::select_history_textbook {

// The views of the textbook history and its page at
// "/wordbook/select-history-textbook". The page works in `container`.
void registerSelectHistoryTextbookQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::select_history_textbook

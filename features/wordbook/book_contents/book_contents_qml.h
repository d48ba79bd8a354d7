#pragma once

class QQmlEngine;

namespace movra::features::wordbook::book_contents {

// The views of the book contents and their page at "/wordbook/lecture-text",
// which works in the engine's wordbook context (registerWordbookHomeQml).
void registerBookContentsQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::book_contents

#pragma once

class QQmlEngine;

namespace movra::features::wordbook {

// The views of the word search and its page at "/wordbook/search". The
// page works in the engine's wordbook context (registerWordbookHomeQml).
void registerWordSearchQml(QQmlEngine &engine);

} // namespace movra::features::wordbook

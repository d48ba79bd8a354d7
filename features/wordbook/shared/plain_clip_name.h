#pragma once

#include <QString>

namespace movra::features::wordbook {

// A clip name the bundled voice assets can hold: letters, digits, "_" and
// "-" only, not empty (no path, no address, no extension).
bool isPlainClipName(const QString &name);

} // namespace movra::features::wordbook

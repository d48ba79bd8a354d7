#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

// The views of the word search and its page at "/wordbook/search". The
// page works in `container`.
void registerWordSearchQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook

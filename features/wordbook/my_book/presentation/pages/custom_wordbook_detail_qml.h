#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::my_book {

// Registers the module and the pages of "/wordbook/my-book-detail" and of
// the unit word editor and the unit list editor it opens, and attaches `container` to the engine for
// them.
void registerCustomWordbookDetailQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::my_book

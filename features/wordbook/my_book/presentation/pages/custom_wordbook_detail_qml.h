#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::my_book {

// Registers the module and the page of "/wordbook/my-book-detail", and
// attaches `container` to the engine for the page.
void registerCustomWordbookDetailQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::my_book

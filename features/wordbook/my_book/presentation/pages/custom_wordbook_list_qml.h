#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::my_book {

// The page "单词本" at "/wordbook/my-book-list" with the module's views. The
// page finds its services through `container`, attached to the engine.
void registerCustomWordbookListQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::my_book

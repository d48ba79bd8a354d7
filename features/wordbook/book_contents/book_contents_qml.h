#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::book_contents {

// The views of the book contents and their page at "/wordbook/lecture-text",
// which works in `container`.
void registerBookContentsQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::book_contents

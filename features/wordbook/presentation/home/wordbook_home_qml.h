#pragma once

#include <memory>

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordbookTabService;

// The home tab's views for `engine`: the page of "/wordbook" with the
// container it works in and, for tests, the tab actions' service.
void registerWordbookHomeQml(QQmlEngine &engine, platform::Container &container,
                             std::shared_ptr<WordbookTabService> service = {});

} // namespace movra::features::wordbook

#pragma once

#include <memory>

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordbookTabService;

// The QML module Movra.Features.Wordbook.Home and the kit's, once per process.
void registerWordbookHomeViewsQml(QQmlEngine &engine);

// The home tab's views for `engine` (its QML module and the kit's): the page
// of "/wordbook" with the container it works in and, for tests, the tab
// actions' service.
void registerWordbookHomeQml(QQmlEngine &engine, platform::Container &container,
                             std::shared_ptr<WordbookTabService> service = {});

} // namespace movra::features::wordbook

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::walkman {

// The walkman's views and the page of "/wordbook/walkman". The page works
// in `container`.
void registerWalkmanQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::walkman

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::app {

// Registers the QML of the shared views and of every feature's pages in
// the engine, the pages' routes with them. A new page adds its line here.
void registerFeatureQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::app

#pragma once

class QQmlEngine;

namespace movra::app {

// Makes `import Movra.App` work in the engine.
void registerAppQml(QQmlEngine &engine);

} // namespace movra::app

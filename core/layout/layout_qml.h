#pragma once

class QQmlEngine;

namespace movra::core {

// Makes `import Movra.Core.Layout` work in the engine: registers the
// module's types (once per process) and adds the module import path.
void registerLayoutQml(QQmlEngine &engine);

} // namespace movra::core

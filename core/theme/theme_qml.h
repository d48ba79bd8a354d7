#pragma once

class QQmlEngine;

namespace movra::core {

// Makes `import Movra.Core.Theme` work in the engine: registers the module's
// types (once per process) and adds the module import path.
void registerThemeQml(QQmlEngine &engine);

} // namespace movra::core

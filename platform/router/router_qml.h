#pragma once

class QQmlEngine;

namespace movra::platform {

// Makes `import Movra.Platform.Router` work in the engine: registers the
// module's types (once per process) and adds the module import path.
void registerRouterQml(QQmlEngine &engine);

} // namespace movra::platform

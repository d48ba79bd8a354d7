#pragma once

class QQmlEngine;

namespace movra::features::common {

// Makes `import Movra.Features.Common` work in the engine (and the modules
// it imports: theme, sizing, web).
void registerCommonQml(QQmlEngine &engine);

} // namespace movra::features::common

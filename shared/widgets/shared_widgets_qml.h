#pragma once

class QQmlEngine;

namespace movra::shared {

// Makes `import Movra.Shared.Widgets` work in the engine (with the theme,
// sizing and picture modules it uses): registers the module's types once per
// process and adds the module import path.
void registerSharedWidgetsQml(QQmlEngine &engine);

} // namespace movra::shared

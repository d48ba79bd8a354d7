#pragma once

class QQmlEngine;

namespace movra::shared {

// Makes `import Movra.Shared.ImagePreview` work in the engine, with the
// picture views it shows.
void registerImagePreviewQml(QQmlEngine &engine);

} // namespace movra::shared

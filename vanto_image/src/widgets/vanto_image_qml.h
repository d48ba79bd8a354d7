#pragma once

class QQmlEngine;

namespace movra::vanto_image {

// Makes `import Movra.VantoImage` work in the engine (with the theme
// module it uses): registers the types once per process, adds the module
// import path and the two image providers.
void registerVantoImageQml(QQmlEngine &engine);

} // namespace movra::vanto_image

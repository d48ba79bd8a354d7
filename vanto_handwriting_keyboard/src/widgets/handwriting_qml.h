#pragma once

class QQmlEngine;

namespace movra::handwriting {

// Makes `import Movra.VantoHandwriting` work in the engine: registers the
// types once per process and adds the module import path.
void registerHandwritingQml(QQmlEngine &engine);

} // namespace movra::handwriting

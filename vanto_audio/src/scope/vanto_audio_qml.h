#pragma once

class QQmlEngine;

namespace movra::vanto_audio {

// Makes `import Movra.VantoAudio` work in the engine: registers the types
// once per process and adds the module import path.
void registerVantoAudioQml(QQmlEngine &engine);

} // namespace movra::vanto_audio

#pragma once

class QQmlEngine;

namespace movra::core {

// Registers the QML module Movra.Core.Video (VideoFrames, the engine and
// its playback state) with `engine`.
void registerVideoQml(QQmlEngine &engine);
// The module's types alone, once; the views that import them call it at
// start-up.
void registerVideoQmlTypes();

} // namespace movra::core

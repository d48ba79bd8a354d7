#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::spoken {

// The AI spoken practice's views for `engine`: the QML module
// Movra.Features.Spoken (once per process) and the container they work in.
void registerSpokenQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::spoken

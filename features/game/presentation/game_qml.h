#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::game {

// The PK pages' views for `engine`: the QML module Movra.Features.Game
// (once per process), the container the views work in, and the lobby of
// "/game". Nothing is read or sent here.
void registerGameQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::game

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::my {

// The my area's views for `engine`: the QML module Movra.Features.My (once
// per process) with the shared widgets, and the container they work in.
void registerMyQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::my

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::store {

// The store views for `engine`: the QML module Movra.Features.Store (once
// per process) and the container the views work in.
void registerStoreQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::store

#pragma once

#include "platform/router/router_presenter.h"

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace movra::router {

// Makes `import Movra.Router` (shell, tab bar, pages, scopes) and the router
// core's module work in the engine.
void registerAppRouterQml(QQmlEngine &engine);

// Shows `router` filling `parent`: the root stack above the shell. The
// returned presenter is a child of `parent` and goes with the view; it
// becomes the root navigator (rootNavigatorKey) that dialogs appear in.
platform::RouterPresenter *showRouter(QQmlEngine &engine, std::shared_ptr<platform::Router> router,
                                      QQuickItem *parent, bool animated = true);

} // namespace movra::router

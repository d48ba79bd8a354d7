#pragma once

// How the wordbook home's actions open pages: a push of a location built
// from a route's parameter record, completing when the page pops. The
// application pushes on its router; tests record the locations.

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace movra::platform {
class Router;
}

namespace movra::features::wordbook {

using WordbookPush = std::function<QCoro::Task<QVariant>(QString location)>;

// Pushes on `router` (NavMode::push).
WordbookPush pushOn(std::shared_ptr<platform::Router> router);

} // namespace movra::features::wordbook

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// Makes `import Movra.Features.Account.Login` work in the engine (with the
// modules its views import), gives the account views of the engine
// `container`, and registers the login page for "/login".
void registerLoginQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::account

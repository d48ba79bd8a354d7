#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// Makes `import Movra.Features.Account.Switcher` work in the engine (and the
// modules it imports), and lays the profile button that opens the account
// dropdown over the wordbook tab's root page.
void registerSwitcherQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::account

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// Makes `import Movra.Features.Account.ChildAccount` work in the engine (and
// the modules it imports), and gives the account views of the engine
// `container`.
void registerChildAccountQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::account

#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// Makes `import Movra.Features.Account.Deletion` work in the engine (and the
// modules it imports) and shows AccountDeletionPage for "/account/logout".
void registerDeletionQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::account

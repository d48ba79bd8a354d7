#pragma once

// The login token: kept in the operating system's secret store under
// "auth_token", with an in-memory copy for synchronous reads. Tokens that
// older versions kept in the preferences ("auth_token", "user_token") are
// moved into the secret store once.
//
// Secret store failures never escape: they are logged (without the token)
// and the in-memory token carries the login for the current run.
// A preference write that is refused is ignored; AppStorage's state error
// (not initialised) escapes from init, save and clear. UI thread only.

#include "platform/secure_store/secret_store.h"

#include <memory>
#include <optional>

namespace movra::core {

class SecureTokenStore
{
public:
    SecureTokenStore() = delete;

    // Once at start-up, after AppStorage::init: moves a legacy token into the
    // secret store, discards a token left there by an installation whose
    // preferences are gone, or loads the stored token into memory.
    static QCoro::Task<void> init();
    // Starts, ahead of init(), the read of the stored token that init() will
    // make, so that the secret store's answer overlaps the rest of the start.
    // Does nothing when init() will not read (a legacy token to move, or a
    // store not yet taken as authoritative) or a read was started already.
    static void prefetch();
    // The in-memory token changes at once; then the secret store is written.
    static QCoro::Task<void> save(QString token);
    // Forgets the token in memory, in the legacy preferences and in the
    // secret store.
    static QCoro::Task<void> clear();

    // The preference "auth_token" when it is a non-empty text.
    static std::optional<QString> readLegacyFromSp();
    // The in-memory token; none until init() or save(), and after clear().
    static std::optional<QString> token();

    // The secret store to use; none restores the default (the system's
    // keychain under the service "movra"), which is created on first use.
    static void setSecretStore(std::shared_ptr<platform::SecretStore> store);
    // The secret store in use (the default one is created here on first use),
    // for other secrets of the application.
    static std::shared_ptr<platform::SecretStore> secretStore();
    // Forgets the in-memory token and the injected store, for tests.
    static void resetForTests();
};

} // namespace movra::core

/*
 * Keeps the login token in step between a process-wide State in memory, the secret store and the
 * older preferences. The ready flag in the preferences decides what counts at start: while a
 * legacy token exists or the flag is not true, the secret store's content is not loaded. Secret
 * store failures end in a log line, and token() answers from memory alone.
 */
#include "core/storage/secure_token_store.h"

#include "core/storage/app_storage.h"
#include "platform/async/shared_future.h"
#include "platform/secure_store/keychain_secret_store.h"

#include <QLoggingCategory>

namespace movra::core {

namespace {

Q_LOGGING_CATEGORY(lcSecureToken, "movra.core.storage")

const QString kTokenKey = QStringLiteral("auth_token");
// The same text as kTokenKey but used on the preferences, so removing it there leaves the secret
// store's entry alone.
const QString kLegacyTokenKey = QStringLiteral("auth_token");
const QString kOlderLegacyTokenKey = QStringLiteral("user_token");
const QString kReadyKey = QStringLiteral("secure_token_store_ready");

struct State
{
    std::optional<QString> token;
    std::shared_ptr<platform::SecretStore> store;
    // The read started by prefetch(), taken by init().
    platform::SharedFuture<std::optional<QString>> prefetched;
};

State &state()
{
    static State state;
    return state;
}

std::shared_ptr<platform::SecretStore> currentSecretStore()
{
    auto &store = state().store;
    if (!store)
        store = std::make_shared<platform::KeychainSecretStore>();
    return store;
}

// Marks the secret store as authoritative; only once that is stored may the
// legacy copies go, or the next start would take the secret store for stale.
void markReadyAndDropLegacy()
{
    if (AppStorage::setBool(kReadyKey, true)) {
        AppStorage::remove(kLegacyTokenKey);
        AppStorage::remove(kOlderLegacyTokenKey);
    }
}

void logFailure(const char *text, const std::exception &error)
{
    qCWarning(lcSecureToken).noquote() << text << QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<void> SecureTokenStore::init()
{
    // This copy keeps the store alive across the suspensions below, even if setSecretStore()
    // replaces it meanwhile.
    const auto store = currentSecretStore();
    try {
        if (const auto legacy = readLegacyFromSp()) {
            // Memory first: if the write throws, the token still serves this run, and the
            // preferences keep their copy for another try at the next start.
            state().token = *legacy;
            co_await store->write(kTokenKey, *legacy);
            markReadyAndDropLegacy();
            co_return;
        }
        // An absent flag counts like false. The removal comes before the flag, so a removal that
        // throws leaves the flag unset and is tried again at the next start.
        if (AppStorage::getBool(kReadyKey) != true) {
            co_await store->remove(kTokenKey);
            AppStorage::setBool(kReadyKey, true);
            state().token.reset();
            co_return;
        }
        // (No co_await inside a conditional expression: GCC 12 miscompiles it.)
        const auto prefetched = std::exchange(state().prefetched, {});
        std::optional<QString> token;
        if (prefetched.isValid())
            token = co_await prefetched.get();
        else
            token = co_await store->read(kTokenKey);
        state().token = token;
    } catch (const std::exception &error) {
        logFailure("安全存储初始化失败", error);
        // The preferences are read again only when memory holds no token. Uninitialised
        // preferences then throw a second time, outside the try, which is how the state error
        // leaves init().
        if (!state().token)
            state().token = readLegacyFromSp();
    }
}

void SecureTokenStore::prefetch()
{
    try {
        if (state().prefetched.isValid() || readLegacyFromSp() || AppStorage::getBool(kReadyKey) != true)
            return;
    } catch (const std::exception &) {
        return; // init() reports what is wrong with the preferences
    }
    state().prefetched = platform::SharedFuture<std::optional<QString>>(currentSecretStore()->read(kTokenKey));
}

QCoro::Task<void> SecureTokenStore::save(QString token)
{
    state().token = token;
    const auto store = currentSecretStore();
    try {
        co_await store->write(kTokenKey, token);
    } catch (const std::exception &error) {
        logFailure("安全存储写入失败", error);
        co_return;
    }
    markReadyAndDropLegacy();
}

QCoro::Task<void> SecureTokenStore::clear()
{
    state().token.reset();
    // The legacy copies go too, since init() would move a leftover "auth_token" back into the
    // secret store as the login.
    AppStorage::remove(kLegacyTokenKey);
    AppStorage::remove(kOlderLegacyTokenKey);
    const auto store = currentSecretStore();
    try {
        co_await store->remove(kTokenKey);
    } catch (const std::exception &error) {
        logFailure("安全存储清除失败", error);
    }
}

std::optional<QString> SecureTokenStore::readLegacyFromSp()
{
    // With get() instead of getString(), a value of another type counts as no token here rather
    // than throwing AppStorageTypeError.
    const auto value = AppStorage::get(kLegacyTokenKey);
    if (!value)
        return std::nullopt;
    const auto *text = std::get_if<QString>(&*value);
    if (!text || text->isEmpty())
        return std::nullopt;
    return *text;
}

std::optional<QString> SecureTokenStore::token()
{
    return state().token;
}

void SecureTokenStore::setSecretStore(std::shared_ptr<platform::SecretStore> store)
{
    state().store = std::move(store);
}

void SecureTokenStore::resetForTests()
{
    state() = State{};
}

std::shared_ptr<platform::SecretStore> SecureTokenStore::secretStore()
{
    return currentSecretStore();
}

} // namespace movra::core

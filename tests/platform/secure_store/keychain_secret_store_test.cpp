#include "platform/secure_store/keychain_secret_store.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace movra::platform {
namespace {

// Waits for a task on a nested event loop and rethrows what it threw
// (QCoro::waitFor alone never returns from a task that throws).
template<typename T>
T wait(QCoro::Task<T> task)
{
    std::exception_ptr error;
    std::optional<T> result;
    QCoro::waitFor([](QCoro::Task<T> inner, std::optional<T> &value,
                      std::exception_ptr &caught) -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(inner));
        } catch (...) {
            caught = std::current_exception();
        }
    }(std::move(task), result, error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

void wait(QCoro::Task<void> task)
{
    std::exception_ptr error;
    QCoro::waitFor([](QCoro::Task<void> inner, std::exception_ptr &caught) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            caught = std::current_exception();
        }
    }(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}

// Talks to the real Secret Service of the session bus that the test script
// starts with an unlocked keyring.
TEST(KeychainSecretStoreTest, WritesReadsOverwritesAndDeletesInTheSystemStore)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session bus, so no Secret Service to talk to";

    KeychainSecretStore store(QStringLiteral("movra-test"));
    const QString key = QStringLiteral("auth_token-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    EXPECT_EQ(wait(store.read(key)), std::nullopt);

    wait(store.write(key, QStringLiteral("first-令牌")));
    EXPECT_EQ(wait(store.read(key)), std::optional(QStringLiteral("first-令牌")));

    wait(store.write(key, QStringLiteral("second")));
    EXPECT_EQ(wait(store.read(key)), std::optional(QStringLiteral("second")));

    // Another service's entry under the same key is a different secret.
    EXPECT_EQ(wait(KeychainSecretStore(QStringLiteral("movra-test-other")).read(key)),
              std::nullopt);

    wait(store.remove(key));
    EXPECT_EQ(wait(store.read(key)), std::nullopt);
    EXPECT_NO_THROW(wait(store.remove(key)));
}

} // namespace
} // namespace movra::platform

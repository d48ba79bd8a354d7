#include "platform/secure_store/keychain_secret_store.h"
#include "tests/support/await_task.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace movra::platform {
namespace {

template<typename T>
T wait(QCoro::Task<T> task)
{
    return movra::test::await(std::move(task));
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

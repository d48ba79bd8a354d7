/*
 * Tests where the login token lives and how it moves between three places: memory, the secret
 * store, and older plain preference keys. init picks the source: a legacy token wins and is moved,
 * otherwise a ready flag in the preferences decides whether the secret store's entry is believed
 * or deleted. save and clear change memory at once and the stores afterwards. Secret store
 * failures are logged without the token and not thrown, while preference failures do reach the
 * caller. Since the state is static, tests imitate a restart by resetting it and keeping the fake
 * secret store.
 */
#include "core/storage/secure_token_store.h"

#include "core/storage/app_storage.h"
#include "platform/secure_store/fake_secret_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace movra::core {
namespace {

using platform::FakeSecretStore;
using platform::PreferencesStore;
using Operation = FakeSecretStore::Operation;

// Waits for a task on a nested event loop and rethrows what it threw
// (QCoro::waitFor alone never returns from a task that throws).
void wait(QCoro::Task<void> task)
{
    // The task and this slot go in as parameters, not captures, so the coroutine frame holds the
    // task itself and refers to the slot. The slot outlives the coroutine because waitFor returns
    // only after it has finished.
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

// Collects the warnings of the storage category while a test runs.
QStringList &warnings()
{
    // Qt's message handler is a plain function pointer that cannot carry state, so the list has to
    // be reachable statically.
    static QStringList list;
    return list;
}

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && QByteArray(context.category) == "movra.core.storage")
        warnings().append(text);
}

// A preferences store that refuses to store one key.
class RefusingStore : public PreferencesStore
{
public:
    RefusingStore(const QString &path, QString refused)
        : PreferencesStore(path), refused_(std::move(refused))
    {
    }
    // Returns false for the refused key without touching the base store, just as a failed write
    // would; all other keys are stored normally.
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        return key != refused_ && PreferencesStore::setValue(key, value);
    }

private:
    QString refused_;
};

// Starts each test with empty preferences, an empty fake secret store and a cleared warning list.
// The previous message handler is kept and put back, because the handler is global to the process.
class SecureTokenStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        AppStorage::init(std::make_shared<PreferencesStore>(prefsPath()));
        SecureTokenStore::resetForTests();
        SecureTokenStore::setSecretStore(secrets_);
        warnings().clear();
        previousHandler_ = qInstallMessageHandler(&collectWarning);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler_);
        SecureTokenStore::resetForTests();
        AppStorage::resetForTests();
    }

    QString prefsPath() const { return dir_.filePath("prefs/preferences.json"); }

    void seedLegacy(const QString &token)
    {
        ASSERT_TRUE(AppStorage::setString("auth_token", token));
        // The second key gets a different value, so a test expecting the plain token also proves
        // that auth_token takes precedence over user_token.
        ASSERT_TRUE(AppStorage::setString("user_token", "older-" + token));
    }

    bool hasLegacyKeys() const
    {
        return AppStorage::containsKey("auth_token") || AppStorage::containsKey("user_token");
    }

    std::optional<QString> secret() const
    {
        // Reads the fake's entries directly, past SecureTokenStore, to tell what was really stored
        // from what is held in memory. The preferences use the same key name, but that is a
        // separate store.
        const auto it = secrets_->entries().find("auth_token");
        if (it == secrets_->entries().end())
            return std::nullopt;
        return it->second;
    }

    QTemporaryDir dir_;
    std::shared_ptr<FakeSecretStore> secrets_ = std::make_shared<FakeSecretStore>();
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(SecureTokenStoreTest, InitMovesALegacyTokenIntoTheSecretStore)
{
    seedLegacy("legacy-token");
    // An entry already in the secret store must lose to the legacy token and be overwritten.
    secrets_->entries()["auth_token"] = "stale";

    wait(SecureTokenStore::init());

    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("legacy-token"));
    EXPECT_EQ(secret(), std::optional<QString>("legacy-token"));
    EXPECT_FALSE(hasLegacyKeys());
    EXPECT_EQ(AppStorage::getBool("secure_token_store_ready"), std::optional(true));
    EXPECT_TRUE(warnings().isEmpty());

    // The next start reads the moved token back from the secret store.
    SecureTokenStore::resetForTests();
    // Imitates the next start: memory is reset and the preferences are reloaded from the file,
    // while the secret store persists. The legacy keys are gone by now, so the token can only come
    // from there.
    SecureTokenStore::setSecretStore(secrets_);
    AppStorage::init(std::make_shared<PreferencesStore>(prefsPath()));
    wait(SecureTokenStore::init());
    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("legacy-token"));
}

TEST_F(SecureTokenStoreTest, LegacyKeysStayWhileTheReadyFlagCannotBeStored)
{
    seedLegacy("legacy-token");
    // The legacy keys were written to the file through the normal store; the replacement reads the
    // same file but cannot record the flag. Without the flag, the next init would discard the
    // secret store's entry as stale, so dropping the legacy keys now would lose the token for
    // good.
    AppStorage::init(std::make_shared<RefusingStore>(prefsPath(), "secure_token_store_ready"));

    wait(SecureTokenStore::init());

    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("legacy-token"));
    EXPECT_EQ(secret(), std::optional<QString>("legacy-token"));
    EXPECT_TRUE(AppStorage::containsKey("auth_token"));
    EXPECT_TRUE(AppStorage::containsKey("user_token"));

    wait(SecureTokenStore::save("new-token"));
    EXPECT_EQ(secret(), std::optional<QString>("new-token"));
    EXPECT_TRUE(AppStorage::containsKey("auth_token"));
    EXPECT_TRUE(AppStorage::containsKey("user_token"));
}

// With neither flag nor legacy token, the secret entry has outlived the preferences it belonged
// to. init deletes it rather than logging in with it, then sets the flag so that later entries
// count.
TEST_F(SecureTokenStoreTest, WipedPreferencesDiscardAStaleSecureToken)
{
    secrets_->entries()["auth_token"] = "stale";

    wait(SecureTokenStore::init());

    EXPECT_EQ(SecureTokenStore::token(), std::nullopt);
    EXPECT_EQ(secret(), std::nullopt);
    EXPECT_EQ(AppStorage::getBool("secure_token_store_ready"), std::optional(true));
}

TEST_F(SecureTokenStoreTest, ReadyPreferencesTakeTheSecureToken)
{
    // With the flag set, the secret store has the final word, including when it is empty: one
    // round finds "kept", the other finds nothing and leaves the token unset.
    for (const std::optional<QString> &stored : {std::optional<QString>("kept"), std::optional<QString>()}) {
        SCOPED_TRACE(stored.value_or("(none)").toStdString());
        SecureTokenStore::resetForTests();
        SecureTokenStore::setSecretStore(secrets_);
        ASSERT_TRUE(AppStorage::setBool("secure_token_store_ready", true));
        secrets_->entries().clear();
        if (stored)
            secrets_->entries()["auth_token"] = *stored;

        wait(SecureTokenStore::init());

        EXPECT_EQ(SecureTokenStore::token(), stored);
        EXPECT_EQ(secret(), stored);
    }
}

TEST_F(SecureTokenStoreTest, PrefetchedReadIsTheOneInitTakes)
{
    ASSERT_TRUE(AppStorage::setBool("secure_token_store_ready", true));
    secrets_->entries()["auth_token"] = "early";
    SecureTokenStore::prefetch();
    // init takes the running read instead of asking the store again.
    auto later = std::make_shared<FakeSecretStore>();
    later->entries()["auth_token"] = "late";
    // Swapping the store after the read has begun shows which one init uses: "early" can come only
    // from the prefetched read, "late" only from a new one.
    SecureTokenStore::setSecretStore(later);
    wait(SecureTokenStore::init());
    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("early"));

    // A second init reads afresh.
    wait(SecureTokenStore::init());
    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("late"));
}

// prefetch must not get ahead of init's decision: reading early here would bring back the stale
// token or miss the legacy one.
TEST_F(SecureTokenStoreTest, PrefetchLeavesTheOtherStartsToInit)
{
    // Not yet authoritative: init discards the stale entry instead of reading it.
    secrets_->entries()["auth_token"] = "stale";
    SecureTokenStore::prefetch();
    wait(SecureTokenStore::init());
    EXPECT_EQ(SecureTokenStore::token(), std::nullopt);
    EXPECT_EQ(secret(), std::nullopt);

    // A legacy token is moved, not read from the store.
    SecureTokenStore::resetForTests();
    SecureTokenStore::setSecretStore(secrets_);
    seedLegacy("legacy-token");
    SecureTokenStore::prefetch();
    wait(SecureTokenStore::init());
    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("legacy-token"));
}

TEST_F(SecureTokenStoreTest, SecretStoreFailureAtInitIsLoggedAndFallsBackToTheLegacyToken)
{
    // Each row makes one secret store operation fail and names the token init should still
    // deliver. A legacy token remains usable after a failed write, even when the ready flag is
    // set, because it is tried before the stored entry.
    struct Case
    {
        const char *name;
        bool ready;
        std::optional<QString> legacy;
        Operation failing;
        std::optional<QString> expectedToken;
    };
    const std::vector<Case> cases = {
        {"read fails, no legacy token", true, std::nullopt, Operation::Read, std::nullopt},
        {"write fails, legacy token", false, QString("legacy-secret"), Operation::Write,
         QString("legacy-secret")},
        {"write fails, legacy token, ready", true, QString("legacy-secret"), Operation::Write,
         QString("legacy-secret")},
        {"delete fails, not ready", false, std::nullopt, Operation::Remove, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SecureTokenStore::resetForTests();
        auto secrets = std::make_shared<FakeSecretStore>();
        // A marker entry: if it is unchanged at the end, the failed step neither overwrote nor
        // removed anything.
        secrets->entries()["auth_token"] = "in-store";
        secrets->setFailing(c.failing, true);
        SecureTokenStore::setSecretStore(secrets);
        // The preferences are shared by all rows, so whatever the previous row left behind is
        // removed first.
        for (const char *key : {"auth_token", "user_token", "secure_token_store_ready"})
            ASSERT_TRUE(AppStorage::remove(key));
        if (c.ready) {
            ASSERT_TRUE(AppStorage::setBool("secure_token_store_ready", true));
        }
        if (c.legacy) {
            seedLegacy(*c.legacy);
        }
        warnings().clear();

        EXPECT_NO_THROW(wait(SecureTokenStore::init()));

        EXPECT_EQ(SecureTokenStore::token(), c.expectedToken);
        // Asserted, because first() below needs a non-empty list.
        ASSERT_EQ(warnings().size(), 1);
        EXPECT_TRUE(warnings().first().startsWith("安全存储初始化失败"));
        EXPECT_FALSE(warnings().first().contains("legacy-secret"));
        // Nothing was moved or discarded, so the next start tries again.
        EXPECT_EQ(secrets->entries().at("auth_token"), "in-store");
        EXPECT_EQ(AppStorage::containsKey("auth_token"), c.legacy.has_value());
        EXPECT_EQ(AppStorage::getBool("secure_token_store_ready").value_or(false), c.ready);
    }
}

TEST_F(SecureTokenStoreTest, SaveSetsTheTokenAtOnceThenStoresItAndDropsLegacyKeys)
{
    seedLegacy("old");

    // The task is kept without waiting for it. The call itself already sets the token in memory,
    // while the secret store is still empty until the task is run to its end below.
    auto saving = SecureTokenStore::save("new-token");
    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("new-token"));
    EXPECT_EQ(secret(), std::nullopt);
    wait(std::move(saving));

    EXPECT_EQ(secret(), std::optional<QString>("new-token"));
    EXPECT_FALSE(hasLegacyKeys());
    EXPECT_EQ(AppStorage::getBool("secure_token_store_ready"), std::optional(true));
}

TEST_F(SecureTokenStoreTest, FailedSaveKeepsTheInMemoryTokenAndLogsWithoutIt)
{
    seedLegacy("old");
    secrets_->setFailing(Operation::Write, true);

    EXPECT_NO_THROW(wait(SecureTokenStore::save("new-secret-token")));

    EXPECT_EQ(SecureTokenStore::token(), std::optional<QString>("new-secret-token"));
    EXPECT_EQ(secret(), std::nullopt);
    // The old keys go only after a successful write; here they stay, although memory already holds
    // the new token.
    EXPECT_TRUE(hasLegacyKeys());
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().first().startsWith("安全存储写入失败"));
    EXPECT_FALSE(warnings().first().contains("new-secret-token"));
}

TEST_F(SecureTokenStoreTest, ClearForgetsTheTokenEverywhereAndSwallowsSecretStoreFailures)
{
    for (const bool deleteFails : {false, true}) {
        SCOPED_TRACE(deleteFails ? "delete fails" : "delete succeeds");
        wait(SecureTokenStore::save("token"));
        // Seeded after the save, because a successful save removes the legacy keys.
        seedLegacy("legacy");
        secrets_->setFailing(Operation::Remove, deleteFails);
        warnings().clear();

        auto clearing = SecureTokenStore::clear();
        EXPECT_EQ(SecureTokenStore::token(), std::nullopt);
        EXPECT_NO_THROW(wait(std::move(clearing)));

        EXPECT_FALSE(hasLegacyKeys());
        // When the delete fails, the entry stays in the secret store, but memory and the legacy
        // keys are cleared all the same.
        EXPECT_EQ(secret().has_value(), deleteFails);
        EXPECT_EQ(warnings().size(), deleteFails ? 1 : 0);
        if (deleteFails) {
            EXPECT_TRUE(warnings().first().startsWith("安全存储清除失败"));
        }
        // The next round begins with a save on the same fake store, so the fault is lifted again.
        secrets_->setFailing(Operation::Remove, false);
    }

    // A preference failure is not swallowed.
    AppStorage::resetForTests();
    EXPECT_THROW(wait(SecureTokenStore::clear()), AppStorageStateError);
}

TEST_F(SecureTokenStoreTest, LegacyTokenIsANonEmptyText)
{
    EXPECT_EQ(SecureTokenStore::readLegacyFromSp(), std::nullopt);
    ASSERT_TRUE(AppStorage::setString("auth_token", ""));
    EXPECT_EQ(SecureTokenStore::readLegacyFromSp(), std::nullopt);
    // A number under the key counts as no token. AppStorage::getString would throw a type error
    // for it, but the legacy lookup returns no value instead.
    ASSERT_TRUE(AppStorage::setInt("auth_token", 42));
    EXPECT_EQ(SecureTokenStore::readLegacyFromSp(), std::nullopt);
    ASSERT_TRUE(AppStorage::setString("auth_token", "t"));
    EXPECT_EQ(SecureTokenStore::readLegacyFromSp(), std::optional<QString>("t"));
}

} // namespace
} // namespace movra::core

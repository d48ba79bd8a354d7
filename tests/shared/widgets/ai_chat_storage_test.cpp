/*
 * Checks which key and which store each piece of chat state ends up in, by writing through the
 * chat storage functions and reading the raw stores behind them. Text and flags go to the
 * preferences, and the reasoning token goes to the secret store through awaited calls. Those
 * functions are static and reach process-wide stores, so the fixture installs its own before a
 * test and resets them after it. Missing stores and failing operations are covered too: they come
 * back as none or false and do not throw.
 */
#include "shared/widgets/ai_chat_storage.h"

#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "platform/prefs/preferences_store.h"
#include "platform/secure_store/fake_secret_store.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using test::await;

class AiChatStorageTest : public ::testing::Test
{
protected:
    AiChatStorageTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::SecureTokenStore::setSecretStore(secrets);
    }
    ~AiChatStorageTest() override
    {
        core::SecureTokenStore::resetForTests();
        core::AppStorage::resetForTests();
    }

    QTemporaryDir dir;
    // Shared with the token store, so a test can seed entries, look at them and make operations
    // fail while the code under test uses the same object.
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
};

// Each text key: none on a fresh install, then what was written, under its key.
struct TextKey
{
    // The literal pins the stored name. Renaming a key in the storage code fails here, as installs
    // that already hold data under the old name would lose sight of it.
    const char *key;
    std::optional<QString> (*read)();
    bool (*write)(const QString &);
};
const TextKey kTextKeys[] = {
    {"ai-chat-history", &AiChatStorage::chatHistory, &AiChatStorage::setChatHistory},
    {"ai-chat-dialogue", &AiChatStorage::dialogueHistory, &AiChatStorage::setDialogueHistory},
    {"sceneSessionKey", &AiChatStorage::sceneSession, &AiChatStorage::setSceneSession},
};

TEST_F(AiChatStorageTest, TextKeysAreNoneUntilWrittenThenRoundTrip)
{
    for (const TextKey &row : kTextKeys) {
        // Read after the earlier rows were written, so two rows sharing one key would show up
        // here.
        EXPECT_EQ(row.read(), std::nullopt) << row.key;
        // The value carries its own key, for example [{"k":"sceneSessionKey"}], so a value that
        // came from another row's key cannot pass.
        ASSERT_TRUE(row.write(QStringLiteral("[{\"k\":\"%1\"}]").arg(row.key))) << row.key;
        EXPECT_EQ(core::AppStorage::getString(row.key), QStringLiteral("[{\"k\":\"%1\"}]").arg(row.key));
        EXPECT_EQ(row.read(), QStringLiteral("[{\"k\":\"%1\"}]").arg(row.key));
    }
    EXPECT_TRUE(AiChatStorage::clearDialogueHistory());
    // Cleared means none again, not an empty string.
    EXPECT_EQ(AiChatStorage::dialogueHistory(), std::nullopt);
    EXPECT_TRUE(AiChatStorage::chatHistory().has_value()) << "clearing the dialogue leaves the free talk";
}

// Two readers share the key logo_ai_learning: companionExpanded() fills in true when nothing is
// stored, while companionExpand() keeps "never chosen" apart as none.
TEST_F(AiChatStorageTest, TheExpandFlagsHaveTheirDefaultsAndShareTheCompanionKey)
{
    EXPECT_EQ(AiChatStorage::dialogueExpand(), std::nullopt);
    EXPECT_TRUE(AiChatStorage::companionExpanded());
    EXPECT_EQ(AiChatStorage::companionExpand(), std::nullopt);

    ASSERT_TRUE(AiChatStorage::setCompanionExpanded(false));
    EXPECT_FALSE(AiChatStorage::companionExpanded());
    // Compares an optional with false, which an empty optional does not equal, so this needs a
    // stored false.
    EXPECT_EQ(AiChatStorage::companionExpand(), false);
    EXPECT_EQ(core::AppStorage::getBool("logo_ai_learning"), false);

    ASSERT_TRUE(AiChatStorage::setDialogueExpand(false));
    EXPECT_EQ(AiChatStorage::dialogueExpand(), false);
    EXPECT_EQ(core::AppStorage::getBool("logo_ai"), false);
}

// Callers may run before the storage is ready: reads fall back to none or to the default true, and
// writes report false.
TEST_F(AiChatStorageTest, BeforeTheStoreIsSetUpReadsAreNoneAndWritesFail)
{
    core::AppStorage::resetForTests();
    EXPECT_EQ(AiChatStorage::chatHistory(), std::nullopt);
    EXPECT_FALSE(AiChatStorage::setDialogueHistory(QStringLiteral("[]")));
    EXPECT_EQ(AiChatStorage::dialogueExpand(), std::nullopt);
    EXPECT_TRUE(AiChatStorage::companionExpanded());
    EXPECT_FALSE(AiChatStorage::setCompanionExpanded(false));
}

TEST_F(AiChatStorageTest, TheCredentialRecordLivesInTheSecretStoreOnly)
{
    EXPECT_EQ(await(AiChatStorage::reasoningToken()), std::nullopt);
    await(AiChatStorage::setReasoningToken(QStringLiteral("{\"owner\":\"o\"}")));
    EXPECT_EQ(secrets->entries().at("huo_shan_reasoning_token"), QStringLiteral("{\"owner\":\"o\"}"));
    // The token must not leak into the plain preferences file, not even as a copy.
    EXPECT_FALSE(core::AppStorage::containsKey("huo_shan_reasoning_token"));
    EXPECT_EQ(await(AiChatStorage::reasoningToken()), QStringLiteral("{\"owner\":\"o\"}"));
    await(AiChatStorage::clearReasoningToken());
    EXPECT_FALSE(secrets->entries().contains("huo_shan_reasoning_token"));
}

TEST_F(AiChatStorageTest, AFailingSecretStoreReadsNoneAndThrowsNothing)
{
    // Seeded directly in the fake, because a write through the storage is about to fail.
    secrets->entries()["huo_shan_reasoning_token"] = QStringLiteral("kept");
    using Op = platform::FakeSecretStore::Operation;
    for (Op op : {Op::Read, Op::Write, Op::Remove})
        secrets->setFailing(op, true);
    // The entry is there but cannot be read. Callers get the same none as for a missing token.
    EXPECT_EQ(await(AiChatStorage::reasoningToken()), std::nullopt);
    EXPECT_NO_THROW(await(AiChatStorage::setReasoningToken(QStringLiteral("new"))));
    EXPECT_NO_THROW(await(AiChatStorage::clearReasoningToken()));
    // Neither the failed write nor the failed remove touched the old value, although the calls
    // gave their callers no sign of failure.
    EXPECT_EQ(secrets->entries().at("huo_shan_reasoning_token"), QStringLiteral("kept"));
}

} // namespace
} // namespace movra::shared

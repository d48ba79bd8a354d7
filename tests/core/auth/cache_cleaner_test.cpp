/*
 * Checks which stored data the cleaners remove, what they keep and how they cope with a failing
 * store. The kKeys table drives the two large cleaners: SetUp writes each row, and expectRemoved
 * compares what is left with one column, plus a blob and a secret that must go and one of each
 * that must stay. Disk caches take part through clearers registered by name in the static
 * DiskCacheRegistry, which has to be emptied between tests.
 */
#include "core/auth/cache_cleaner.h"

#include "core/auth/disk_cache_registry.h"
#include "platform/async/async.h"
#include "tests/core/user/user_test_env.h"

#include <gtest/gtest.h>

#include <chrono>

namespace movra::core {
namespace {

using namespace std::chrono_literals;
using test::await;

// The keys each cleaner removes; every other key stays.
struct KeyRow
{
    const char *key;
    bool business;
    bool account;
};
// Neither cleaner covers the other: searchHistory goes only with the business cache,
// plan_current_book only with the account cache. A key without a row is neither written nor
// checked, so a new one needs its row here.
constexpr KeyRow kKeys[] = {
    {"unit_list", true, true},
    {"unit_bookId", true, true},
    {"lastClearTime", true, true},
    {"todayStorageBook", true, true},
    {"aiSceneSentenceScore", true, true},
    {"current_book", true, true},
    {"all_book_list", true, true},
    {"todayStorageBookTopImage", false, true},
    {"plan_current_book", false, true},
    {"huo_shan_reasoning_token", true, true},
    {"controlType", true, false},
    {"searchHistory", true, false},
    {"bookUnitList", true, false},
    {"ai-chat-history", true, true},
    {"ai-chat-dialogue", true, true},
    // Survive both.
    {"privacy_agreed", false, false},
    {"device_id", false, false},
    {"secure_token_store_ready", false, false},
    {"domain_key", false, false},
    {"nick_name", false, false},
};

class CacheCleanerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const KeyRow &row : kKeys)
            AppStorage::setString(row.key, "x");
        stores.blobs.blobs["all_book_list"] = "catalogue";
        stores.blobs.blobs["other_blob"] = "kept";
        // The reasoning token exists twice, as an AppStorage key from the table and as this secret
        // record, and both must go.
        stores.secrets->entries()[kReasoningKey] = "record";
        stores.secrets->entries()["other_secret"] = "kept";
    }
    // Registered clearers may refer to locals of the test that set them, so they must be gone
    // before another test runs a cleaner.
    void TearDown() override { DiskCacheRegistry::resetForTests(); }

    // The member pointer selects the column to check. A true cell means the key must be gone,
    // hence the negation: for searchHistory, containsKey must be false with business and true with
    // account.
    void expectRemoved(bool KeyRow::*column)
    {
        for (const KeyRow &row : kKeys)
            EXPECT_EQ(AppStorage::containsKey(row.key), !(row.*column)) << row.key;
        EXPECT_FALSE(stores.blobs.blobs.contains("all_book_list"));
        EXPECT_TRUE(stores.blobs.blobs.contains("other_blob"));
        EXPECT_FALSE(stores.secrets->entries().contains(kReasoningKey));
        EXPECT_TRUE(stores.secrets->entries().contains("other_secret"));
    }

    static constexpr const char *kReasoningKey = "huo_shan_reasoning_token";

    test::SessionStores stores;
};

TEST_F(CacheCleanerTest, BusinessCacheRemovesItsKeysAndTheCatalogueBlob)
{
    await(CacheCleaner::clearBusinessCache());
    expectRemoved(&KeyRow::business);
}

TEST_F(CacheCleanerTest, AccountCacheRemovesItsKeysAndTheCatalogueBlob)
{
    await(CacheCleaner::clearAccountCache());
    expectRemoved(&KeyRow::account);
}

TEST_F(CacheCleanerTest, AFailingSecretStoreDoesNotStopEitherCleaner)
{
    // Removing the secret now fails, yet the cleaners must finish without throwing and still
    // delete the AppStorage keys.
    stores.secrets->setFailing(platform::FakeSecretStore::Operation::Remove, true);
    for (auto clean : {&CacheCleaner::clearBusinessCache, &CacheCleaner::clearAccountCache}) {
        EXPECT_NO_THROW(await(clean()));
        EXPECT_FALSE(AppStorage::containsKey(kReasoningKey));
        EXPECT_FALSE(AppStorage::containsKey("ai-chat-dialogue"));
    }
}

TEST_F(CacheCleanerTest, SmallCleanersTouchOnlyTheirKeys)
{
    await(CacheCleaner::clearCurrentBook());
    EXPECT_FALSE(AppStorage::containsKey("current_book"));
    EXPECT_TRUE(AppStorage::containsKey("unit_list"));

    await(CacheCleaner::clearUnitCache());
    for (const char *key : {"unit_list", "unit_bookId", "lastClearTime", "todayStorageBook", "aiSceneSentenceScore"})
        EXPECT_FALSE(AppStorage::containsKey(key)) << key;
    EXPECT_TRUE(AppStorage::containsKey("all_book_list"));
    // The small cleaners leave the blob store alone; the catalogue blob belongs to the large ones.
    EXPECT_TRUE(stores.blobs.removed.isEmpty());
}

TEST_F(CacheCleanerTest, BusinessCacheEmptiesTheDiskCachesTogetherBeforeTheBlob)
{
    QStringList events;
    auto slowClearer = [&events](QString name) {
        // A coroutine lambda reads its captures from the closure object, not from its own frame,
        // so the registered clearer must stay alive until the coroutine ends.
        return [&events, name]() -> QCoro::Task<void> {
            events.append(name + " start");
            // The pause gives the other clearer a chance to start. Run one after the other, they
            // would log start, end, start, end, and the check of the second event would fail.
            co_await platform::sleep(30ms);
            events.append(name + " end");
        };
    };
    DiskCacheRegistry::set(DiskCacheRegistry::kAudioCache, slowClearer("audio"));
    DiskCacheRegistry::set(DiskCacheRegistry::kNetworkFileCache, slowClearer("files"));

    await(CacheCleaner::clearBusinessCache());
    events.append("blob removed: " + stores.blobs.removed.join(","));

    // Both started before either ended; the blob went after both.
    ASSERT_EQ(events.size(), 5);
    EXPECT_TRUE(events[0].endsWith("start") && events[1].endsWith("start")) << events.join("; ").toStdString();
    EXPECT_EQ(events[4], "blob removed: all_book_list");
}

TEST_F(CacheCleanerTest, AFailingDiskCacheDoesNotStopTheOthersOrTheSignOut)
{
    bool filesCleared = false;
    DiskCacheRegistry::set(DiskCacheRegistry::kAudioCache, []() -> QCoro::Task<void> {
        co_await platform::sleep(5ms);
        throw std::runtime_error("disk full");
    });
    DiskCacheRegistry::set(DiskCacheRegistry::kNetworkFileCache, [&filesCleared]() -> QCoro::Task<void> {
        // This clearer is still waiting when the audio one throws after 5 ms, so filesCleared
        // shows that the cleaner waits for the rest after a failure.
        co_await platform::sleep(20ms);
        filesCleared = true;
    });

    EXPECT_NO_THROW(await(CacheCleaner::clearBusinessCache()));
    EXPECT_TRUE(filesCleared);
    expectRemoved(&KeyRow::business);
}

TEST(DiskCacheRegistry, AnEmptyClearerUnregisters)
{
    DiskCacheRegistry::set("a", []() -> QCoro::Task<void> { co_return; });
    DiskCacheRegistry::set("b", []() -> QCoro::Task<void> { co_return; });
    DiskCacheRegistry::set("a", {});
    EXPECT_EQ(DiskCacheRegistry::names(), QStringList{"b"});
    // No fixture empties the registry for this test, so it does so itself.
    DiskCacheRegistry::resetForTests();
}

} // namespace
} // namespace movra::core

/*
 * Tests the SQLite cache of reading panels: how long a row stays fresh, the upgrade of an older
 * file, and what happens when a row is damaged, the database cannot be opened, or the account
 * changes during an operation. The fixture puts preferences and database into temporary folders
 * and replaces the clock, so time moves only when a test advances it. Some tests reach behind the
 * store through a second connection, and one holds the store's worker inside the codec to change
 * the state at a known moment.
 */
#include "features/reading/data/stores/sqlite_reading_cache_store.h"

#include "tests/support/await_task.h"

#include "core/database/database_factory.h"
#include "core/database/gzip.h"
#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace movra::features::reading {
namespace {

using core::AppStorage;
using platform::Json;
using test::await;
using namespace std::chrono_literals;

// 12 × 60 × 60 × 1000 = 43,200,000 ms.
constexpr auto kTwelveHours = std::chrono::milliseconds(43'200'000);
const QString kKey = QStringLiteral("READING_PANEL_CACHE_V2_module_0");
const Json kPanel = Json{{"readBookList", Json::array({Json{{"id", 8}}})}};

// The JSON object codec, able to hold its worker inside an encode or a
// decode until released.
class HoldingCodec final : public core::CompressedJsonCodec<Json>
{
public:
    // Gives the value back unchanged. Its only other effect is the hold, which takes place while
    // the write is under way.
    Json toJson(const Json &value) const override
    {
        hold(holdEncode);
        return value;
    }
    Json fromJson(Json json) const override
    {
        hold(holdDecode);
        return json;
    }
    // May be called once per codec, as a second set_value on the same promise throws. Each case
    // therefore makes its own codec.
    void release() { released_.set_value(); }

    // The flags are atomic because the test's thread sets them while a worker reads them.
    std::atomic<bool> holdEncode{false};
    std::atomic<bool> holdDecode{false};
    // Mutable, since the codec's interface is const and hold still has to set it.
    mutable std::atomic<bool> entered{false};

private:
    void hold(const std::atomic<bool> &on) const
    {
        if (!on)
            return;
        // Set before the wait, so a test that sees it knows the worker is inside the codec and has
        // not finished.
        entered = true;
        // Once released, the future stays ready, and later holds pass at once.
        releasedFuture_.wait();
    }

    std::promise<void> released_;
    // Has to be declared after the promise, because members are initialised in the order of their
    // declaration.
    std::shared_future<void> releasedFuture_ = released_.get_future().share();
};

class SqliteReadingCacheStoreTest : public ::testing::Test
{
protected:
    SqliteReadingCacheStoreTest()
    {
        // AppStorage is global, so each test gives it a preferences file of its own, and the
        // destructor resets it.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(prefsDir.filePath(QStringLiteral("prefs.json"))));
        signIn("sd-1");
    }
    ~SqliteReadingCacheStoreTest() override { AppStorage::resetForTests(); }

    // Writing this key is how the tests change the account.
    static void signIn(const char *domain)
    {
        AppStorage::setString(QStringLiteral("domain_key"), QString::fromLatin1(domain));
    }
    QString dbPath() const { return dir.path() + "/" + SqliteReadingCacheStore::kFileName; }
    // A second connection to the store's file.
    std::shared_ptr<core::Database> openDirect() const
    {
        // The callback would run if the store had not yet made the file at its current version,
        // and it fails the test then. Call this only after the store has opened its file.
        return factory->open(dbPath(), SqliteReadingCacheStore::kSchemaVersion,
                             [](core::Database &, int) { FAIL() << "the store creates it"; });
    }
    qint64 rowCount() const
    {
        return openDirect()->query("SELECT count(*) FROM reading_panel_cache").at(0).value(0).toInteger();
    }

    QTemporaryDir prefsDir;
    QTemporaryDir dir;
    std::shared_ptr<core::DatabaseFactory> factory = std::make_shared<core::DatabaseFactory>(dir.path());
    platform::FakeClock clock;
    // Declared after the clock it is given, so it is destroyed before that clock.
    platform::ScopedClock scopedClock{clock};
};

// Pins the limit itself as a miss: a row aged 43,199,999 ms is read, one aged 43,200,000 ms is
// not.
TEST_F(SqliteReadingCacheStoreTest, ARowIsFreshWhileStrictlyYoungerThanItsTtl)
{
    const struct
    {
        const char *name;
        std::chrono::milliseconds age;
        bool hit;
    } cases[] = {
        {"just written", 0ms, true},
        {"12 h - 1 ms", kTwelveHours - 1ms, true},
        {"exactly 12 h", kTwelveHours, false},
        {"12 h + 1 ms", kTwelveHours + 1ms, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps out the earlier rows. It is declared before the store, so
        // the store is gone when the folder is removed.
        QTemporaryDir caseDir;
        SqliteReadingCacheStore store(std::make_shared<core::DatabaseFactory>(caseDir.path()));
        await(store.write(kKey, kPanel, [] { return true; }));
        // The clock is not set back between cases. Only the time since this case's write counts.
        clock.advance(c.age);
        const auto read = await(store.read(kKey, kTwelveHours));
        EXPECT_EQ(read.has_value(), c.hit);
        if (c.hit) {
            EXPECT_EQ(read->dump(), kPanel.dump());
        }
    }
}

TEST_F(SqliteReadingCacheStoreTest, RowsAreSharedByTheAccountsOfTheDevice)
{
    SqliteReadingCacheStore store(factory);
    // Written with an empty isCurrent function, which the store must accept as no condition.
    await(store.write(kKey, kPanel, {}));
    signIn("sd-2");
    EXPECT_TRUE(await(store.read(kKey, kTwelveHours)).has_value());
    // Another module's key is a miss, so the hit above came from the key and not from just any
    // row.
    EXPECT_FALSE(await(store.read(QStringLiteral("READING_PANEL_CACHE_V2_module_1"), kTwelveHours)).has_value());
}

// The old file holds a row under the very key that is read later, so a hit would show that old
// rows survived the upgrade.
TEST_F(SqliteReadingCacheStoreTest, AVersionOneFileOpensEmptyAtVersionTwo)
{
    {
        // The inner scope drops this connection before the store opens the same file.
        auto old = factory->open(dbPath(), 1, [](core::Database &db, int) {
            db.execute("CREATE TABLE reading_panel_cache(key TEXT PRIMARY KEY, value TEXT)");
        });
        old->execute("INSERT INTO reading_panel_cache VALUES (?, ?)", {kKey, QStringLiteral("{}")});
    }
    SqliteReadingCacheStore store(factory);
    // When this read is done, the store has opened and upgraded the file, so openDirect can follow
    // without running its callback.
    EXPECT_FALSE(await(store.read(kKey, kTwelveHours)).has_value());
    EXPECT_EQ(openDirect()->query("PRAGMA user_version").at(0).value(0).toInteger(), 2);
    EXPECT_EQ(rowCount(), 0);
    // The upgraded table must also take new rows, not merely be empty.
    await(store.write(kKey, kPanel, {}));
    EXPECT_EQ(await(store.read(kKey, kTwelveHours))->dump(), kPanel.dump());
}

// In each case the worker is stopped in mid-operation, the account or the caller's condition
// changes, and the worker goes on. A read must then give nothing, and a write must leave no row.
TEST_F(SqliteReadingCacheStoreTest, AnOperationWhoseCallerOrAccountMovedWhileItsWorkerRunsLeavesNothing)
{
    const struct
    {
        const char *name;
        bool holdDecode; // else the write's encode is held
        bool switchAccount; // else isCurrent turns false
    } cases[] = {
        {"account switched during the decode", true, true},
        {"account switched during the encode", false, true},
        {"isCurrent false after the encode", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the other account signed in.
        signIn("sd-1");
        QTemporaryDir caseDir;
        // Declared before the store, which is given its address, so it outlives the store.
        HoldingCodec codec;
        SqliteReadingCacheStore store(std::make_shared<core::DatabaseFactory>(caseDir.path()), &codec);
        // A decode needs a row to read, and this one is written before the hold flags are set.
        if (c.holdDecode)
            await(store.write(kKey, kPanel, {}));
        bool current = true;
        codec.holdDecode = c.holdDecode;
        codec.holdEncode = !c.holdDecode;
        // Just one of the two is filled. A QCoro::Task starts running when it is created, so the
        // operation is under way before anything awaits it.
        std::optional<QCoro::Task<std::optional<Json>>> reading;
        std::optional<QCoro::Task<void>> writing;
        if (c.holdDecode)
            reading.emplace(store.read(kKey, kTwelveHours));
        else
            writing.emplace(store.write(QStringLiteral("held"), kPanel, [&current] { return current; }));
        // Runs the event loop while it waits, for up to 10 seconds, until the worker reports that
        // it is inside the codec.
        ASSERT_TRUE(QTest::qWaitFor([&] { return codec.entered.load(); }, 10'000));
        if (c.switchAccount)
            signIn("sd-2");
        else
            current = false;
        // Comes after the change, so the operation finds the new state when its worker finishes.
        codec.release();
        if (reading) {
            EXPECT_FALSE(await(std::move(*reading)).has_value());
        } else {
            await(std::move(*writing));
            codec.holdEncode = false;
            // Rows are shared between accounts, so a miss here means that no row was written, not
            // that the new account cannot see it.
            EXPECT_FALSE(await(store.read(QStringLiteral("held"), kTwelveHours)).has_value());
        }
    }
}

// Each kind of damage must read as a miss without an exception, and must not get in the way of the
// next write.
TEST_F(SqliteReadingCacheStoreTest, ADamagedRowIsAMissAndTheNextWriteReplacesIt)
{
    const struct
    {
        const char *name;
        core::SqlValue value;
    } cases[] = {
        {"not gzip", QByteArray("{\"readBookList\": []}")},
        {"gzip of an array", core::Gzip::compress(QByteArray("[1, 2]"))},
        {"gzip of broken JSON", core::Gzip::compress(QByteArray("{\"readBookList\": [")) },
        {"a text, not a blob", QStringLiteral("{}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SqliteReadingCacheStore store(factory);
        await(store.write(kKey, kPanel, {}));
        // Changes only the value, through a second connection, so the key and the rest of the row
        // stay as the store wrote them.
        openDirect()->execute("UPDATE reading_panel_cache SET value = ? WHERE key = ?", {c.value, kKey});
        EXPECT_FALSE(await(store.read(kKey, kTwelveHours)).has_value());
        await(store.write(kKey, kPanel, {}));
        EXPECT_EQ(await(store.read(kKey, kTwelveHours))->dump(), kPanel.dump());
    }
}

// One store object is used throughout, so it must not hold on to the failed opening.
TEST_F(SqliteReadingCacheStoreTest, AFailedOpeningIsForgottenAndTriedAgain)
{
    // The databases folder's place is taken by a regular file.
    const QString folder = dir.path() + "/blocked";
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SqliteReadingCacheStore store(std::make_shared<core::DatabaseFactory>(folder));
    // The write cannot store anything here, yet it must finish without throwing.
    await(store.write(kKey, kPanel, {}));
    EXPECT_FALSE(await(store.read(kKey, kTwelveHours)).has_value());

    // With the file gone, the folder's path is free again, and the next write can open the
    // database.
    ASSERT_TRUE(QFile::remove(folder));
    await(store.write(kKey, kPanel, {}));
    EXPECT_EQ(await(store.read(kKey, kTwelveHours))->dump(), kPanel.dump());
}

} // namespace
} // namespace movra::features::reading

/*
 * Checks a key-value store for binary data kept in an SQLite file, from plain reads and writes to
 * broken files, concurrent first use and a killed writer process. Operations are awaited tasks,
 * and the first of them opens the database. Many tests then look at the same file through a second
 * connection or a new store. Storage failures show up as false or as no value, while a damaged
 * blob is returned as it is and throws when decoded. The last test covers the shared instance and
 * its replacement.
 */
#include "core/database/blob_stores.h"
#include "core/database/database_error.h"
#include "core/database/database_factory.h"
#include "core/database/database_factory_selector.h"
#include "core/database/gzip.h"
#include "core/database/json_map_codec.h"
#include "core/database/sqlite_blob_store.h"
#include "platform/async/clock.h"
#include "tests/support/await_task.h"
#include "tests/core/database/blob_pattern.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <set>

namespace movra::core {
namespace {

using test::await;

class SqliteBlobStoreTest : public ::testing::Test
{
protected:
    QString dbPath() const { return folder + "/" + SqliteBlobStore::kFileName; }

    // A second connection to the store's file, to look at what it wrote.
    std::shared_ptr<Database> inspect() const
    {
        // The creation callback fails the test, so the store must have done an operation before
        // this is called. The version has to match the one the store uses, because the factory
        // refuses other versions when no upgrade step is given.
        return DatabaseFactory(folder).open(dbPath(), 1, [](Database &, int) { FAIL() << "not created"; });
    }

    // The order of these members matters: folder is built from dir, and store from folder.
    QTemporaryDir dir;
    QString folder = dir.path() + "/databases";
    SqliteBlobStore store{std::make_shared<DatabaseFactory>(folder)};
};

TEST_F(SqliteBlobStoreTest, WriteReplacesValueAndTimestamp)
{
    platform::FakeClock clock(1'000);
    platform::ScopedClock useClock(clock);

    EXPECT_TRUE(await(store.write("all_book_list", "first")));
    clock.advance(platform::Millis(250));
    EXPECT_TRUE(await(store.write("all_book_list", "second")));
    EXPECT_EQ(await(store.read("all_book_list")), QByteArray("second"));

    auto db = inspect();
    const auto rows = db->query("SELECT key, value, timestamp FROM kv_store");
    // One row after two writes shows that the second replaced the first. Its timestamp is 1000 +
    // 250 = 1250, so the time is replaced together with the value.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("value").toBlob(), "second");
    EXPECT_EQ(rows[0].value("timestamp").toInteger(), 1'250);
    // Compares the whole table definition as text, so any change to the schema, even in spacing,
    // shows up here.
    EXPECT_EQ(db->query("SELECT sql FROM sqlite_master WHERE name = 'kv_store'").at(0).value(0).toText(),
              "CREATE TABLE kv_store(key TEXT PRIMARY KEY, value BLOB NOT NULL, timestamp INTEGER NOT NULL)");
}

TEST_F(SqliteBlobStoreTest, MissingAndRemovedKeysReadAsNone)
{
    EXPECT_EQ(await(store.read("never")), std::nullopt);
    ASSERT_TRUE(await(store.write("k", "v")));
    ASSERT_TRUE(await(store.write("other", "kept")));
    await(store.remove("k"));
    // Removing a key that was never written completes without an exception.
    await(store.remove("never"));
    EXPECT_EQ(await(store.read("k")), std::nullopt);
    EXPECT_EQ(await(store.read("other")), QByteArray("kept"));
}

TEST_F(SqliteBlobStoreTest, KeysAndValuesAreDataNotSql)
{
    const QStringList keys = {"x'); DROP TABLE kv_store;--", "a\" OR 1=1 --", "", "%_*", "课本目录"};
    for (int i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(await(store.write(keys[i], QByteArray::number(i)))) << keys[i].toStdString();
    // Reads start after all the writes, so a key that matched or overwrote another one's row would
    // return the wrong index.
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(await(store.read(keys[i])), QByteArray::number(i)) << keys[i].toStdString();
    // An empty value is a value, and binary bytes stay as they are.
    ASSERT_TRUE(await(store.write("empty", QByteArray())));
    EXPECT_EQ(await(store.read("empty")), QByteArray(""));
    const QByteArray binary("\0\x1f\x8b'\0", 5);
    ASSERT_TRUE(await(store.write("binary", binary)));
    EXPECT_EQ(await(store.read("binary")), binary);
    // Five keys from the list plus "empty" and "binary" make seven rows.
    EXPECT_EQ(inspect()->query("SELECT count(*) FROM kv_store").at(0).value(0).toInteger(), keys.size() + 2);
}

TEST_F(SqliteBlobStoreTest, ValuesThatAreNotBlobsReadAsNone)
{
    // The first write creates the file and the table that the second connection needs.
    ASSERT_TRUE(await(store.write("warm-up", "x")));
    auto db = inspect();
    // SQLite accepts text and numbers in a BLOB column, so the declared type alone does not ensure
    // that a row holds a blob.
    db->execute("INSERT INTO kv_store VALUES ('text', 'abc', 0)");
    db->execute("INSERT INTO kv_store VALUES ('number', 12, 0)");
    EXPECT_EQ(await(store.read("text")), std::nullopt);
    EXPECT_EQ(await(store.read("number")), std::nullopt);
}

TEST_F(SqliteBlobStoreTest, CorruptBlobReadsButFailsToDecode)
{
    const JsonMapCodec codec;
    const QByteArray good = await(codec.encode(platform::Json{{"stages", platform::Json::array()}}));
    // The store does not look inside the bytes. Half a gzip stream is written and read back
    // unchanged, and the error comes from the codec.
    const std::vector<QByteArray> corrupt = {"not gzip at all", good.left(good.size() / 2)};
    for (const QByteArray &bytes : corrupt) {
        ASSERT_TRUE(await(store.write("all_book_list", bytes)));
        const auto read = await(store.read("all_book_list"));
        ASSERT_EQ(read, bytes);
        EXPECT_THROW(await(codec.decode(*read)), GzipError);
    }
}

// A way to make the opening fail: prepare gets the databases folder before a store uses it.
struct BrokenSetup
{
    const char *name;
    void (*prepare)(const QString &folder);
};

// The path is taken by a file, so the folder cannot be created.
void folderIsAFile(const QString &folder)
{
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The folder and the file name are right, but the content is no SQLite database.
void fileIsNoDatabase(const QString &folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "/" + SqliteBlobStore::kFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, '\x5a'));
}

TEST_F(SqliteBlobStoreTest, FailuresAreSoftAndTheOpeningIsRetried)
{
    const std::vector<BrokenSetup> setups = {
        {"databases folder is a regular file", folderIsAFile},
        {"database file is not a database", fileIsNoDatabase},
    };
    for (const BrokenSetup &setup : setups) {
        SCOPED_TRACE(setup.name);
        QTemporaryDir root;
        const QString brokenFolder = root.path() + "/databases";
        setup.prepare(brokenFolder);
        SqliteBlobStore broken(std::make_shared<DatabaseFactory>(brokenFolder));

        EXPECT_FALSE(await(broken.write("k", "v")));
        EXPECT_EQ(await(broken.read("k")), std::nullopt);
        EXPECT_NO_THROW(await(broken.remove("k")));

        // Mended, the next operation opens again.
        ASSERT_TRUE(QFile::remove(QFileInfo(brokenFolder).isDir() ? brokenFolder + "/" + SqliteBlobStore::kFileName
                                                                  : brokenFolder));
        // This is still the same store object, so the failed opening was not remembered as final.
        EXPECT_TRUE(await(broken.write("k", "v")));
        EXPECT_EQ(await(broken.read("k")), QByteArray("v"));
    }
}

// Counts openings; the first `failures` of them fail.
class CountingFactory final : public DatabaseFactory
{
public:
    CountingFactory(QString folder, int failures) : DatabaseFactory(std::move(folder)), failures_(failures) {}

    std::shared_ptr<Database> open(const QString &path, int version, const OnCreate &onCreate,
                                   const OnUpgrade &onUpgrade) override
    {
        // On a worker: waits until the test has started every caller, so
        // none finds the opening already over.
        opened_.wait();
        // The counter's old value is compared, so with one failure the opening numbered 0 throws
        // and number 1 goes through.
        if (openings++ < failures_)
            throw DatabaseError("disk on fire");
        return DatabaseFactory::open(path, version, onCreate, onUpgrade);
    }

    // May be called once, because a promise takes a single value. Later openings do not wait,
    // since the shared future stays ready.
    void letOpen() { release_.set_value(); }

    // Atomic because openings run on worker threads while the test reads the count.
    std::atomic<int> openings{0};

private:
    int failures_;
    std::promise<void> release_;
    // Takes its future from release_, which therefore has to be declared before it.
    std::shared_future<void> opened_ = release_.get_future().share();
};

TEST_F(SqliteBlobStoreTest, ConcurrentFirstOperationsShareOneOpening)
{
    for (const int failures : {0, 1}) {
        SCOPED_TRACE(failures);
        QTemporaryDir root;
        auto factory = std::make_shared<CountingFactory>(root.path(), failures);
        SqliteBlobStore shared(factory);

        // Tasks start at once; all three wait for the same opening.
        auto first = shared.write("a", "1");
        auto second = shared.write("b", "2");
        auto third = shared.read("a");
        // Has to come before the first await, which would otherwise wait for an opening that is
        // itself waiting for this call.
        factory->letOpen();
        EXPECT_EQ(await(std::move(first)), failures == 0);
        EXPECT_EQ(await(std::move(second)), failures == 0);
        // The read was started after the write of the same key and must see its value. When the
        // shared opening fails, all three operations fail with it.
        EXPECT_EQ(await(std::move(third)), failures == 0 ? std::optional<QByteArray>("1") : std::nullopt);
        EXPECT_EQ(factory->openings, 1);

        // A failed opening is forgotten once; a good one is kept.
        EXPECT_TRUE(await(shared.write("c", "3")));
        EXPECT_TRUE(await(shared.write("d", "4")));
        // Without a failure the first opening serves everything, so the count is 1. With one
        // failure the write of "c" opens again and makes it 2, and "d" adds none.
        EXPECT_EQ(factory->openings, failures + 1);
    }
}

TEST_F(SqliteBlobStoreTest, KilledWriterLosesNoCommittedRow)
{
    QProcess writer;
    writer.setProgram(BLOB_STORE_CRASH_WRITER);
    writer.setArguments({folder});
    // Passes the writer's errors on to the test's own error output; standard output stays readable
    // for the loop below.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start();
    ASSERT_TRUE(writer.waitForStarted());

    QByteArray output;
    // The writer prints a line after a write has succeeded, so 150 lines mean at least 150
    // committed rows.
    while (output.count('\n') < 150) {
        ASSERT_TRUE(writer.waitForReadyRead(10'000)) << "writer stopped early:" << output.right(200).constData();
        output += writer.readAllStandardOutput();
    }
    writer.kill(); // SIGKILL, somewhere inside a write
    ASSERT_TRUE(writer.waitForFinished());
    // Lines that were still in the pipe when the process died also report finished writes and have
    // to count.
    output += writer.readAllStandardOutput();
    // A killed process is reported as a crash; a normal exit would mean that the writer had
    // stopped by itself.
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);

    std::set<int> committed;
    // The prefix "committed " is ten characters long, so the row number starts at position 10.
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("committed "))
            committed.insert(line.mid(10).toInt());
    ASSERT_GE(committed.size(), 150u);
    // Indexes start at 0, so the highest plus one equals the count when no line is missing: 150
    // rows end at 149.
    ASSERT_EQ(*committed.rbegin() + 1, int(committed.size()));

    auto db = inspect();
    EXPECT_EQ(db->query("PRAGMA integrity_check").at(0).value(0).toText(), "ok");
    SqliteBlobStore reopened(std::make_shared<DatabaseFactory>(folder));
    for (const int index : committed)
        ASSERT_EQ(await(reopened.read(test::blobKey(index))), test::blobValue(index)) << index;
    // At most the write in flight went through beyond what was reported.
    const qint64 rows = db->query("SELECT count(*) FROM kv_store").at(0).value(0).toInteger();
    EXPECT_LE(rows - qint64(committed.size()), 1);
}

TEST(BlobStoresTest, SharedStoreLivesInTheDatabasesFolderAndCanBeReplaced)
{
    QTemporaryDir root;
    // Set before the shared store is used, so that its file is created in this temporary folder.
    DatabaseFactorySelector::initialize(root.path());
    BlobStore &shared = BlobStores::instance();
    EXPECT_NE(dynamic_cast<SqliteBlobStore *>(&shared), nullptr);
    EXPECT_EQ(&BlobStores::instance(), &shared);
    EXPECT_TRUE(await(shared.write("all_book_list", "catalogue")));
    EXPECT_TRUE(QFile::exists(root.path() + "/movra_blob_store.db"));

    SqliteBlobStore other(std::make_shared<DatabaseFactory>(root.path() + "/other"));
    BlobStores::setInstance(&other);
    EXPECT_EQ(&BlobStores::instance(), &other);
    EXPECT_EQ(await(BlobStores::instance().read("all_book_list")), std::nullopt);
    // Passing null brings the shared store back. This must happen before other goes out of scope,
    // because the instance was set to its address.
    BlobStores::setInstance(nullptr);
    EXPECT_EQ(&BlobStores::instance(), &shared);
    EXPECT_EQ(await(BlobStores::instance().read("all_book_list")), QByteArray("catalogue"));
    DatabaseFactorySelector::reset();
}

} // namespace
} // namespace movra::core

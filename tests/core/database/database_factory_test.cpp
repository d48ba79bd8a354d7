/*
 * Checks opening, creating, upgrading and querying SQLite databases through DatabaseFactory, with
 * real files in a temporary folder. An opening names a path and a schema version, with one
 * callback to build a new file and an optional one to move an older file forward. The fixture
 * tests share a helper that opens a database with one table. The last test works on the static
 * selector and Qt's standard paths instead, and has to put both back.
 */
#include "core/database/database_error.h"
#include "core/database/database_factory.h"
#include "core/database/database_factory_selector.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::core {
namespace {

class DatabaseFactoryTest : public ::testing::Test
{
protected:
    QString pathOf(const QString &name) const { return dir.path() + "/" + name; }

    // The callback runs when the file is new, so opening the same name again keeps its rows.
    // Column v has no declared type, so SQLite does not convert what is stored in it and the bound
    // types can be compared later.
    std::shared_ptr<Database> openItems(const QString &name = "items.db", int version = 1)
    {
        return factory.open(pathOf(name), version, [](Database &db, int) {
            db.execute("CREATE TABLE items(id INTEGER PRIMARY KEY, v)");
        });
    }

    QTemporaryDir dir;
    // Its initializer reads dir, so dir has to be declared first.
    DatabaseFactory factory{dir.path()};
};

TEST_F(DatabaseFactoryTest, BoundValuesRoundTripWithTheirTypes)
{
    auto db = openItems();
    // The large negative number is one beyond 2^53 in size, which a double cannot hold exactly, so
    // a detour through floating point would change it. The byte array starts with a zero byte and
    // needs its explicit length.
    const std::vector<SqlValue> values = {
        nullptr,
        qint64(-9'007'199'254'740'993),
        0,
        2.5,
        QString("三年级上册 'quoted' \"double\""),
        QString(),
        QByteArray("\0\x01\xff", 3),
        QByteArray(),
    };
    for (const SqlValue &value : values) {
        // The returned row id picks out this value's row, since the rows of the earlier values
        // stay in the table.
        const qint64 id = db->insert("INSERT INTO items(v) VALUES (?)", {value});
        const auto rows = db->query("SELECT v, typeof(v) AS t FROM items WHERE id = ?", {id});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value(0).type(), value.type()) << rows[0].value("t").toText().toStdString();
        EXPECT_EQ(rows[0].value("v"), value);
    }
}

TEST_F(DatabaseFactoryTest, ExecuteCountsChangedRowsAndQueryNamesColumns)
{
    auto db = openItems();
    db->insert("INSERT INTO items(v) VALUES (?)", {1});
    db->insert("INSERT INTO items(v) VALUES (?)", {2});
    // Both rows match, so the count is 2, and the second value goes from 2 to 12.
    EXPECT_EQ(db->execute("UPDATE items SET v = v + ?", {10}), 2);
    const auto rows = db->query("SELECT id, v AS value FROM items ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].columns(), QStringList({"id", "value"}));
    EXPECT_EQ(rows[1].value("value").toInteger(), 12);
    EXPECT_THROW(rows[1].value("missing"), std::out_of_range);
}

TEST_F(DatabaseFactoryTest, RejectsMalformedCalls)
{
    auto db = openItems();
    // Too few or too many parameters, two statements in one call, bad SQL.
    EXPECT_THROW(db->execute("INSERT INTO items(v) VALUES (?)"), DatabaseError);
    EXPECT_THROW(db->execute("INSERT INTO items(v) VALUES (?)", {1, 2}), DatabaseError);
    // The valid insert in front must not run either, or the emptiness check below would find its
    // row.
    EXPECT_THROW(db->execute("INSERT INTO items(v) VALUES (1); DROP TABLE items"), DatabaseError);
    EXPECT_THROW(db->query("SELEC 1"), DatabaseError);
    // None of them ran anything.
    EXPECT_TRUE(db->query("SELECT * FROM items").empty());
    // Spaces and a line break after the semicolon do not count as a second statement.
    EXPECT_EQ(db->execute("INSERT INTO items(v) VALUES (1);  \n"), 1);
}

TEST_F(DatabaseFactoryTest, TransactionCommitsOrRollsBackAsAWhole)
{
    auto db = openItems();
    // The transaction passes on what its body returns, here 7.
    const int result = db->transaction([&] {
        db->insert("INSERT INTO items(v) VALUES (?)", {1});
        db->insert("INSERT INTO items(v) VALUES (?)", {2});
        return 7;
    });
    EXPECT_EQ(result, 7);

    // The body's own exception reaches the caller unchanged, and the row with 3 is undone, so the
    // count stays 2.
    EXPECT_THROW(db->transaction([&] {
        db->insert("INSERT INTO items(v) VALUES (?)", {3});
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(db->query("SELECT count(*) FROM items").at(0).value(0).toInteger(), 2);
    // The connection is usable again after the rollback.
    db->transaction([&] { db->insert("INSERT INTO items(v) VALUES (?)", {4}); });
    EXPECT_EQ(db->query("SELECT count(*) FROM items").at(0).value(0).toInteger(), 3);
}

TEST_F(DatabaseFactoryTest, CreatesOnceAndKeepsTheSchemaVersion)
{
    int creations = 0;
    auto create = [&](Database &db, int version) {
        ++creations;
        EXPECT_EQ(version, 3);
        db.execute("CREATE TABLE t(x)");
    };
    // Neither folder exists yet, so opening has to create them along with the file.
    const QString path = pathOf("nested/folder/versioned.db");
    factory.open(path, 3, create)->execute("INSERT INTO t VALUES (1)");
    auto reopened = factory.open(path, 3, create);
    EXPECT_EQ(creations, 1);
    // The callback just creates a table, so the version 3 found here was written by the opening
    // itself.
    EXPECT_EQ(reopened->query("PRAGMA user_version").at(0).value(0).toInteger(), 3);
    EXPECT_EQ(reopened->query("SELECT count(*) FROM t").at(0).value(0).toInteger(), 1);
    EXPECT_EQ(reopened->query("PRAGMA journal_mode").at(0).value(0).toText(), "wal");

    // Without an upgrade step an older file is refused just like a newer one: the file has version
    // 3, and both 4 and 2 fail.
    EXPECT_THROW(factory.open(path, 4, create), DatabaseError);
    EXPECT_THROW(factory.open(path, 2, create), DatabaseError);
}

TEST_F(DatabaseFactoryTest, FailedCreationLeavesANewDatabase)
{
    const QString path = pathOf("half.db");
    // The first statement succeeds before the second fails. If table a stayed behind, creating it
    // again below would fail as well.
    EXPECT_THROW(factory.open(path, 1,
                              [](Database &db, int) {
                                  db.execute("CREATE TABLE a(x)");
                                  db.execute("CREATE TABLE broken(");
                              }),
                 DatabaseError);
    // Nothing of the failed creation stays; the next opening creates afresh.
    auto db = factory.open(path, 1, [](Database &db, int) { db.execute("CREATE TABLE a(x)"); });
    EXPECT_EQ(db->query("SELECT count(*) FROM a").at(0).value(0).toInteger(), 0);
}

TEST_F(DatabaseFactoryTest, AnUpgradeStepMovesAnOlderFileOnceInOneTransaction)
{
    const QString path = pathOf("upgraded.db");
    factory.open(path, 1, [](Database &db, int) { db.execute("CREATE TABLE t(x)"); })
        ->execute("INSERT INTO t VALUES (1)");

    std::vector<std::pair<int, int>> steps;
    // Fails the test when called, which shows that an existing file is not taken for a new one.
    auto create = [](Database &, int) { FAIL() << "not a new file"; };
    // Records the step and drops the table before throwing, so the rollback has a real change to
    // undo.
    auto failing = [&](Database &db, int from, int to) {
        steps.emplace_back(from, to);
        db.execute("DROP TABLE t");
        throw DatabaseError("step failed");
    };
    EXPECT_THROW(factory.open(path, 2, create, failing), DatabaseError);
    // Rolled back: the table and the version of the old file stay.
    auto kept = factory.open(path, 1, create);
    EXPECT_EQ(kept->query("SELECT count(*) FROM t").at(0).value(0).toInteger(), 1);

    auto upgrade = [&](Database &db, int from, int to) {
        steps.emplace_back(from, to);
        db.execute("DROP TABLE t");
        db.execute("CREATE TABLE t(x, y)");
    };
    factory.open(path, 2, create, upgrade);
    auto reopened = factory.open(path, 2, create, upgrade);
    // One entry comes from the failed attempt and one from the upgrade that worked. The last
    // opening found version 2 already and added none.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}));
    EXPECT_EQ(reopened->query("PRAGMA user_version").at(0).value(0).toInteger(), 2);
    // The row is gone because the upgrade step dropped the table and built an empty one.
    EXPECT_EQ(reopened->query("SELECT count(*) FROM t").at(0).value(0).toInteger(), 0);
    // A newer file is still refused.
    EXPECT_THROW(factory.open(path, 1, create, upgrade), DatabaseError);

    // A new file is created, never upgraded.
    int creations = 0;
    factory.open(pathOf("fresh.db"), 2, [&](Database &db, int) { ++creations; db.execute("CREATE TABLE t(x)"); },
                 upgrade);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(DatabaseFactoryTest, OpeningFailsOnFilesThatAreNoDatabase)
{
    QFile garbage(pathOf("garbage.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The file has content but not the header that SQLite expects, so it is not treated as an
    // empty new database.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_THROW(openItems("garbage.db"), DatabaseError);

    // A databases folder whose place is taken by a regular file.
    QFile blocker(pathOf("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(openItems("blocked/items.db"), DatabaseError);
}

TEST(DatabaseFactorySelectorTest, UsesTheApplicationDataFolder)
{
    // Test mode moves Qt's standard locations away from the user's real data. It must be on before
    // the path is read, because that folder is then deleted.
    QStandardPaths::setTestModeEnabled(true);
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(expected.isEmpty());
    QDir(expected).removeRecursively();

    DatabaseFactorySelector::reset();
    EXPECT_THROW(DatabaseFactorySelector::resolve(), std::logic_error);

    DatabaseFactorySelector::initialize();
    EXPECT_EQ(DatabaseFactorySelector::resolve()->databasesPath(), expected);
    EXPECT_TRUE(QDir(expected).exists());
    EXPECT_NE(QDir(expected).absolutePath(), QDir::current().absolutePath());

    QTemporaryDir other;
    // A second call replaces the factory without a reset in between.
    DatabaseFactorySelector::initialize(other.path() + "/db");
    EXPECT_EQ(DatabaseFactorySelector::resolve()->databasesPath(), other.path() + "/db");
    EXPECT_TRUE(QDir(other.path() + "/db").exists());

    // The selector and the test mode are process-wide and would otherwise carry over into later
    // tests.
    DatabaseFactorySelector::reset();
    QDir(expected).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
} // namespace movra::core

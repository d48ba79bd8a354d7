/*
 * Opens a database and brings its schema to the requested version. The version lives in SQLite's
 * user_version, which is 0 in a new file: 0 leads to onCreate, a lower number to onUpgrade, and a
 * final check refuses a mismatch. Both steps write the number in the same transaction as the
 * tables, so a step that throws leaves the old version and the next opening can try again.
 */
#include "core/database/database_factory.h"

#include "core/database/database_error.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace movra::core {

namespace {

constexpr int kBusyTimeoutMs = 5000;

qint64 schemaVersion(Database &db)
{
    return db.query(QStringLiteral("PRAGMA user_version")).at(0).value(0).toInteger();
}

} // namespace

DatabaseFactory::DatabaseFactory(QString databasesPath) : databasesPath_(std::move(databasesPath)) {}

std::shared_ptr<Database> DatabaseFactory::open(const QString &path, int version, const OnCreate &onCreate,
                                                const OnUpgrade &onUpgrade)
{
    if (version < 1)
        throw std::invalid_argument("schema versions start at 1");
    const bool inMemory = path == QLatin1String(":memory:");
    if (!inMemory) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw DatabaseError("cannot create the folder " + folder.toStdString());
    }

    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX
                                       | SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed. Closing null does nothing.
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw DatabaseError("open " + path.toStdString() + ": " + message, rc);
    }
    // The Database owns the handle from here on, so a throw below also closes the connection.
    std::shared_ptr<Database> db(new Database(handle, path));
    // Set before the first statement, so that waiting for another process's lock already applies
    // to the journal switch.
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);

    // The first statements read the file: a file that is not a database fails here.
    db->query(QStringLiteral("PRAGMA journal_mode=WAL"));
    db->execute(QStringLiteral("PRAGMA synchronous=FULL"));

    if (schemaVersion(*db) == 0) {
        db->transaction([&] {
            // Another process may have created it while we waited for the lock.
            if (schemaVersion(*db) != 0)
                return;
            if (onCreate)
                onCreate(*db, version);
            // PRAGMA takes no bound parameters; the version is our own integer.
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        });
    }
    // A file at 1 opened with version 3 gets one onUpgrade call with 1 and 3, not one per version;
    // a file just created already matches and skips this.
    if (const qint64 old = schemaVersion(*db); old < version && onUpgrade) {
        db->transaction([&] {
            // Another process may have upgraded it while we waited for the lock.
            const qint64 now = schemaVersion(*db);
            if (now >= version)
                return;
            onUpgrade(*db, int(now), version);
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        });
    }
    const qint64 found = schemaVersion(*db);
    if (found != version)
        throw DatabaseError(path.toStdString() + " has schema version " + std::to_string(found) + ", expected "
                            + std::to_string(version));
    return db;
}

} // namespace movra::core

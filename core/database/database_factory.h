#pragma once

#include "core/database/database.h"

#include <QString>

#include <functional>
#include <memory>

namespace movra::core {

// Opens the application's SQLite databases. Connections use the write-ahead
// log (readers never block the writer, and a killed process loses no
// committed transaction), full synchronous commits and a 5-second busy
// timeout.
class DatabaseFactory
{
public:
    // Creates the tables of a new database at `version`.
    using OnCreate = std::function<void(Database &db, int version)>;
    // Moves the tables of a database at `oldVersion` to `newVersion`.
    using OnUpgrade = std::function<void(Database &db, int oldVersion, int newVersion)>;

    explicit DatabaseFactory(QString databasesPath);
    virtual ~DatabaseFactory() = default;

    // The folder of the application's databases.
    const QString &databasesPath() const { return databasesPath_; }

    // Opens (and creates when missing, with its folder) the database file at
    // `path`, or an in-memory one for ":memory:". A new database (schema
    // version 0) gets `onCreate` and then `version`, in one transaction. A
    // file of an older version gets `onUpgrade` and then `version`, in one
    // transaction (rolled back when the step throws); without an upgrade
    // step, and for a newer file, it is refused. Throws DatabaseError.
    virtual std::shared_ptr<Database> open(const QString &path, int version, const OnCreate &onCreate,
                                           const OnUpgrade &onUpgrade = {});

private:
    QString databasesPath_;
};

} // namespace movra::core

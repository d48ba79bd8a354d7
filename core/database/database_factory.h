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

    explicit DatabaseFactory(QString databasesPath);
    virtual ~DatabaseFactory() = default;

    // The folder of the application's databases.
    const QString &databasesPath() const { return databasesPath_; }

    // Opens (and creates when missing, with its folder) the database file at
    // `path`, or an in-memory one for ":memory:". A new database (schema
    // version 0) gets `onCreate` and then `version`, in one transaction. A
    // file of another schema version is refused: there are no upgrade steps.
    // Throws DatabaseError.
    virtual std::shared_ptr<Database> open(const QString &path, int version, const OnCreate &onCreate);

private:
    QString databasesPath_;
};

} // namespace movra::core

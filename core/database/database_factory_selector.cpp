/*
 * Holds the process's one database factory. Initializing probes SQLite, tries to create the folder
 * and then publishes a new factory, which resolve() hands out; before that, or after a reset,
 * resolve() throws. A failed probe throws before the assignment and leaves an earlier factory in
 * place.
 */
#include "core/database/database_factory_selector.h"

#include "core/database/database_error.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <sqlite3.h>

#include <stdexcept>

namespace movra::core {

Q_LOGGING_CATEGORY(lcDatabaseSelector, "movra.database")

namespace {

std::shared_ptr<DatabaseFactory> &current()
{
    static std::shared_ptr<DatabaseFactory> factory;
    return factory;
}

void checkSqlite()
{
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Closed before the result is checked, as a failed open may leave a handle too; the message
    // below therefore comes from the code, not the handle.
    sqlite3_close_v2(handle);
    if (rc != SQLITE_OK)
        throw DatabaseError(std::string("SQLite is not usable: ") + sqlite3_errstr(rc), rc);
}

} // namespace

void DatabaseFactorySelector::initialize()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        throw DatabaseError("no application data folder");
    initialize(folder);
}

void DatabaseFactorySelector::initialize(const QString &databasesPath)
{
    checkSqlite();
    // Opening a database creates the folder too; a failure here only delays
    // the error to the first opening, whose user fails softly.
    if (!QDir().mkpath(databasesPath))
        qCWarning(lcDatabaseSelector) << "cannot create the databases folder" << databasesPath;
    current() = std::make_shared<DatabaseFactory>(databasesPath);
}

std::shared_ptr<DatabaseFactory> DatabaseFactorySelector::resolve()
{
    if (!current())
        throw std::logic_error("DatabaseFactorySelector::initialize() was not called");
    return current();
}

void DatabaseFactorySelector::reset()
{
    // Callers that still hold the shared pointer keep their factory alive.
    current().reset();
}

} // namespace movra::core

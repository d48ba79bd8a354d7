/*
 * Keeps blobs by key in one SQLite table and turns failures into a logged warning plus a neutral
 * result. Each operation copies the shared state, waits for the common opening and then runs a
 * single statement directly on the database. Just the opening goes through a worker. An exception
 * from the opening or the statement ends in the operation's own catch blocks, so callers see none,
 * false or nothing.
 */
#include "core/database/sqlite_blob_store.h"

#include "core/database/database_factory_selector.h"
#include "core/database/shared_database_opening.h"
#include "platform/async/async.h"
#include "platform/async/clock.h"

#include <QLoggingCategory>

#include <exception>

namespace movra::core {

Q_LOGGING_CATEGORY(lcBlobStore, "movra.database.blobstore")

namespace {

using DatabasePtr = std::shared_ptr<Database>;

// Has no IF NOT EXISTS, so it fails on a database that already holds kv_store. The version
// argument is ignored because there is one layout so far.
void createTables(Database &db, int)
{
    db.execute(QStringLiteral(
        "CREATE TABLE kv_store(key TEXT PRIMARY KEY, value BLOB NOT NULL, timestamp INTEGER NOT NULL)"));
}

QCoro::Task<DatabasePtr> openDatabase(std::shared_ptr<DatabaseFactory> factory)
{
    // Resolved here and not in the constructor, so a store may be built before
    // DatabaseFactorySelector::initialize(). If resolve() throws, the opening fails, and a later
    // operation resolves again.
    if (!factory)
        factory = DatabaseFactorySelector::resolve();
    const QString path = factory->databasesPath() + QLatin1Char('/') + QLatin1String(SqliteBlobStore::kFileName);
    // Named first: GCC 12 destroys the captures of a lambda written inside a
    // co_await expression twice.
    auto open = [factory, path] { return factory->open(path, SqliteBlobStore::kSchemaVersion, createTables); };
    co_return co_await platform::runOnWorker(std::move(open));
}

} // namespace

struct SqliteBlobStore::State
{
    // The lambda keeps its own factory pointer for repeated openings; a null one stays null there
    // and is resolved anew at each attempt.
    explicit State(std::shared_ptr<DatabaseFactory> factory)
        : opening([factory = std::move(factory)] { return openDatabase(factory); })
    {
    }

    SharedDatabaseOpening opening;
};

SqliteBlobStore::SqliteBlobStore() : SqliteBlobStore(nullptr) {}

SqliteBlobStore::SqliteBlobStore(std::shared_ptr<DatabaseFactory> factory)
    : state_(std::make_shared<State>(std::move(factory)))
{
}

SqliteBlobStore::~SqliteBlobStore() = default;

QCoro::Task<std::optional<QByteArray>> SqliteBlobStore::read(QString key)
{
    // The copy lives in the coroutine frame and keeps the opening alive even if the store is
    // destroyed during the wait. Using state_ after the co_await would break that.
    const auto state = state_;
    try {
        const DatabasePtr db = co_await state->opening.database();
        const auto rows = db->query(QStringLiteral("SELECT value FROM kv_store WHERE key = ? LIMIT 1"), {key});
        if (rows.empty())
            co_return std::nullopt;
        const SqlValue &value = rows.front().value(0);
        // SQLite column types do not force a value's type, so text can sit in a BLOB column.
        // Without this check toBlob() would throw bad_variant_access.
        if (value.type() != SqlValue::Type::Blob) {
            qCWarning(lcBlobStore) << "read" << key << ": the stored value is not a blob";
            co_return std::nullopt;
        }
        co_return value.toBlob();
    } catch (const std::exception &error) {
        qCWarning(lcBlobStore) << "read" << key << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcBlobStore) << "read" << key << "failed";
    }
    co_return std::nullopt;
}

QCoro::Task<bool> SqliteBlobStore::write(QString key, QByteArray bytes)
{
    const auto state = state_;
    try {
        const DatabasePtr db = co_await state->opening.database();
        // key is the primary key, so a second write replaces the whole row, timestamp included.
        db->execute(QStringLiteral("INSERT OR REPLACE INTO kv_store (key, value, timestamp) VALUES (?, ?, ?)"),
                    {key, bytes, platform::Clock::instance().epochMs()});
        co_return true;
    } catch (const std::exception &error) {
        qCWarning(lcBlobStore) << "write" << key << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcBlobStore) << "write" << key << "failed";
    }
    co_return false;
}

QCoro::Task<void> SqliteBlobStore::remove(QString key)
{
    const auto state = state_;
    try {
        const DatabasePtr db = co_await state->opening.database();
        // A key that is not there deletes no row and is not an error.
        db->execute(QStringLiteral("DELETE FROM kv_store WHERE key = ?"), {key});
    } catch (const std::exception &error) {
        qCWarning(lcBlobStore) << "remove" << key << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcBlobStore) << "remove" << key << "failed";
    }
}

} // namespace movra::core

/*
 * Keeps JSON payloads as compressed blobs in one SQLite table, each stamped with its time of
 * writing. A read waits for the shared opening, queries the row and decodes it on a worker; a
 * write encodes on a worker first and opens the database after that. Both note the stored account
 * id at the start and compare it after waiting, because the table has no account column. Failures
 * inside either end as a miss or a dropped write with a debug line.
 */
#include "features/reading/data/stores/sqlite_reading_cache_store.h"

#include "features/wordbook/data/worker_thread_name.h"

#include "core/database/database_factory_selector.h"
#include "core/database/json_map_codec.h"
#include "core/database/shared_database_opening.h"
#include "core/user/user_storage.h"
#include "platform/async/async.h"
#include "platform/async/clock.h"

#include <QLoggingCategory>

#include <exception>

namespace movra::features::reading {

Q_LOGGING_CATEGORY(lcReadingCache, "movra.reading.cache")

namespace {

using DatabasePtr = std::shared_ptr<core::Database>;
using platform::Json;
using wordbook::WorkerThreadName;

void createTable(core::Database &db)
{
    db.execute(QStringLiteral("CREATE TABLE reading_panel_cache("
                              "key TEXT PRIMARY KEY, value BLOB NOT NULL, timestamp INTEGER NOT NULL)"));
}

// Rows of an older version are thrown away rather than converted: they are only a cache and can be
// fetched again.
void upgradeTable(core::Database &db, int oldVersion, int)
{
    if (oldVersion >= 2)
        return;
    db.execute(QStringLiteral("DROP TABLE IF EXISTS reading_panel_cache"));
    createTable(db);
}

QCoro::Task<DatabasePtr> openDatabase(std::shared_ptr<core::DatabaseFactory> factory)
{
    if (!factory)
        factory = core::DatabaseFactorySelector::resolve();
    const QString path =
        factory->databasesPath() + QLatin1Char('/') + QLatin1String(SqliteReadingCacheStore::kFileName);
    // Captures the factory and the path by value, since the opening runs on a worker thread.
    auto open = [factory, path] {
        return factory->open(path, SqliteReadingCacheStore::kSchemaVersion,
                             [](core::Database &db, int) { createTable(db); }, upgradeTable);
    };
    co_return co_await platform::runOnWorker(std::move(open));
}

// One codec for the whole process; being static, it outlives the raw pointer each State keeps to
// it.
const SqliteReadingCacheStore::Codec &defaultCodec()
{
    static const core::JsonMapCodec codec;
    return codec;
}

} // namespace

struct SqliteReadingCacheStore::State
{
    // The opening keeps the factory as given, even null, so a repeated opening asks the selector
    // again.
    State(std::shared_ptr<core::DatabaseFactory> factory, const Codec *codec)
        : opening([factory = std::move(factory)] { return openDatabase(factory); }), codec(codec)
    {
    }

    core::SharedDatabaseOpening opening;
    const Codec *codec;
};

SqliteReadingCacheStore::SqliteReadingCacheStore(std::shared_ptr<core::DatabaseFactory> factory, const Codec *codec)
    : state_(std::make_shared<State>(std::move(factory), codec ? codec : &defaultCodec()))
{
}

SqliteReadingCacheStore::~SqliteReadingCacheStore() = default;

QCoro::Task<std::optional<Json>> SqliteReadingCacheStore::read(QString key, std::chrono::milliseconds ttl)
{
    // This copy keeps the opening and the codec pointer reachable across the waits; no member of
    // the store is touched after it.
    const auto state = state_;
    const QString account = core::UserStorage::storedDomainId();
    try {
        const DatabasePtr db = co_await state->opening.database();
        // With a ttl of 300000 ms and a clock at 1000000 the cutoff is 700000: a row stamped
        // 700001 is served, one stamped 700000 is a miss.
        const qint64 cutoff = platform::Clock::instance().epochMs() - qint64(ttl.count());
        const auto rows =
            db->query(QStringLiteral("SELECT value FROM reading_panel_cache WHERE key = ? AND timestamp > ? LIMIT 1"),
                      {key, cutoff});
        if (rows.empty())
            co_return std::nullopt;
        const core::SqlValue &value = rows.front().value(0);
        if (value.type() != core::SqlValue::Type::Blob)
            co_return std::nullopt;
        auto decode = [codec = state->codec, bytes = value.toBlob()] {
            const WorkerThreadName label("compressed-json.decode");
            return codec->decodeNow(bytes);
        };
        Json object = co_await platform::runOnWorker(std::move(decode));
        // If the account changed during the waits, the payload may belong to the former one and
        // counts as a miss.
        if (core::UserStorage::storedDomainId() != account)
            co_return std::nullopt;
        co_return std::move(object);
    } catch (const std::exception &error) {
        qCDebug(lcReadingCache) << "read" << key << "missed:" << error.what();
    } catch (...) {
        qCDebug(lcReadingCache) << "read" << key << "missed";
    }
    co_return std::nullopt;
}

QCoro::Task<void> SqliteReadingCacheStore::write(QString key, Json value, IsCurrent isCurrent)
{
    const auto state = state_;
    const QString account = core::UserStorage::storedDomainId();
    // Capturing by reference works across the waits because these locals live in the coroutine's
    // frame. An empty isCurrent means no extra condition.
    const auto current = [&] { return core::UserStorage::storedDomainId() == account && (!isCurrent || isCurrent()); };
    try {
        if (!current())
            co_return;
        auto encode = [codec = state->codec, value = std::move(value)] {
            const WorkerThreadName label("compressed-json.encode");
            return codec->encodeNow(value);
        };
        const QByteArray bytes = co_await platform::runOnWorker(std::move(encode));
        if (!current())
            co_return;
        const DatabasePtr db = co_await state->opening.database();
        // Repeated after each wait; between this last check and the insert there is none, so the
        // condition still holds when the row is written.
        if (!current())
            co_return;
        // The primary key makes this replace an earlier row of the same key. Its age counts from
        // the insert, not from the request that fetched the value.
        db->execute(QStringLiteral("INSERT OR REPLACE INTO reading_panel_cache (key, value, timestamp) VALUES (?, ?, ?)"),
                    {key, bytes, platform::Clock::instance().epochMs()});
    } catch (const std::exception &error) {
        qCDebug(lcReadingCache) << "write" << key << "dropped:" << error.what();
    } catch (...) {
        qCDebug(lcReadingCache) << "write" << key << "dropped";
    }
}

} // namespace movra::features::reading

/*
 * Maps addresses to files in one folder through an SQLite index that is opened, and purged, on
 * first use. A download looks up the old entry, fetches with its ETag, streams the body through a
 * CacheFileWriter, and only then writes the index row and purges again. Lookups and removals go
 * through the same index, and stores and removals advance the change counter. Downloads may
 * outlive the manager, so they share a flag that its destructor clears.
 */
#include "core/cache/disk_cache_manager.h"

#include "core/cache/cache_file_writer.h"

#include "core/database/database.h"
#include "core/database/database_factory.h"
#include "platform/async/clock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace movra::core {

namespace {

constexpr int kDiskCacheIndexVersion = 1;
constexpr qint64 kDiskCacheTouchGrainMs = 3'600'000;

void createDiskCacheIndex(Database &db, int)
{
    db.execute(QStringLiteral("CREATE TABLE cache_entry ("
                              " url TEXT PRIMARY KEY,"
                              " file TEXT NOT NULL,"
                              " valid_till INTEGER NOT NULL,"
                              " etag TEXT,"
                              " touched INTEGER NOT NULL)"));
    // Serves purge, which both filters and sorts by the last use.
    db.execute(QStringLiteral("CREATE INDEX cache_entry_touched ON cache_entry(touched)"));
}

// Only plain extensions of a few letters reach a file name.
QString safeCacheExtension(const QString &extension)
{
    static const QString allowed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    const QString lower = extension.toLower();
    // A dot and one to seven characters: ".MP3" becomes ".mp3", while "mp3" without its dot and
    // ".tar.gz" with a second dot both end as ".file".
    if (!lower.startsWith(QLatin1Char('.')) || lower.size() < 2 || lower.size() > 8)
        return QStringLiteral(".file");
    for (qsizetype i = 1; i < lower.size(); ++i) {
        if (!allowed.contains(lower[i]))
            return QStringLiteral(".file");
    }
    return lower;
}

} // namespace

// The flag in alive_ is a shared object, so a suspended download can still read it once the
// manager is gone.
DiskCacheManager::DiskCacheManager(Config config) : config_(std::move(config)), alive_(std::make_shared<bool>(true))
{
    const QString base = config_.baseFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             : config_.baseFolder;
    folder_ = QDir(base).filePath(config_.key);
}

DiskCacheManager::~DiskCacheManager()
{
    *alive_ = false;
}

QString DiskCacheManager::fileKeyOf(const QString &url)
{
    // 40 hex digits are 160 bits of the hash. The same address gives the same name each time, so a
    // new download with the same extension replaces the old file.
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(40));
}

Database &DiskCacheManager::db()
{
    // Opening waits for the first use, so constructing a manager touches no disk.
    if (!db_) {
        QDir().mkpath(folder_);
        // Set before the index is created, so that only the owner can enter the folder by the time
        // it holds anything.
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        DatabaseFactory factory(folder_);
        db_ = factory.open(QDir(folder_).filePath(QStringLiteral("index.db")), kDiskCacheIndexVersion,
                           createDiskCacheIndex);
        // An index of re-fetchable files: losing its last commits on a power
        // loss is harmless, a disk flush on the UI thread per download is not.
        db_->execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
        purge();
    }
    return *db_;
}

// An expired entry is returned too; the caller has to compare validTillMs with the time. The row
// alone decides, the file on disk is not looked at.
std::optional<CachedFile> DiskCacheManager::fileFromCache(const QString &url)
{
    const auto rows = db().query(
        QStringLiteral("SELECT file, valid_till, etag, touched FROM cache_entry WHERE url = ?"), {url});
    if (rows.empty())
        return std::nullopt;
    const SqlRow &row = rows.front();
    // The use is noted at most hourly: a commit per read would cost a disk
    // flush on every tap, and the 30-day purge needs no finer grain.
    const qint64 now = platform::Clock::instance().epochMs();
    // With a last noted use at 10:00, a read at 10:40 writes nothing and one at 11:05 moves the
    // time forward.
    if (now - row.value(3).toInteger() > kDiskCacheTouchGrainMs)
        db().execute(QStringLiteral("UPDATE cache_entry SET touched = ? WHERE url = ?"), {now, url});
    CachedFile entry;
    entry.path = QDir(folder_).filePath(row.value(0).toText());
    entry.validTillMs = row.value(1).toInteger();
    entry.eTag = row.value(2).isNull() ? QByteArray() : row.value(2).toText().toUtf8();
    return entry;
}

QCoro::Task<CachedFile> DiskCacheManager::downloadFile(QString url)
{
    return download(this, alive_, std::move(url));
}

// Static, with the flag as a parameter, so that the coroutine's frame owns it. After each co_await
// the flag must be checked before self is touched, as the manager may have been destroyed during
// the wait. A plain bool is enough because both sides run on the UI thread.
QCoro::Task<CachedFile> DiskCacheManager::download(DiskCacheManager *self, std::shared_ptr<bool> alive, QString url)
{
    const std::optional<CachedFile> previous = self->fileFromCache(url);
    platform::HttpHeaders headers;
    // The ETag goes out only while the stored file has content; otherwise a 304 would confirm a
    // file that cannot be used.
    if (previous && !previous->eTag.isEmpty() && QFileInfo(previous->path).size() > 0)
        headers.set("if-none-match", previous->eTag);
    // A reference of its own keeps the fetcher alive through the fetch even if the manager and its
    // config go first.
    auto fetcher = self->config_.fetcher;
    FetchedFile fetched = co_await fetcher->fetch(url, headers);
    if (!*alive)
        throw std::runtime_error("the disk cache is gone");

    QString fileName;
    if (fetched.statusCode == 304 && previous && QFileInfo(previous->path).size() > 0) {
        // The file stays as it is; only its row gets the new validity, ETag and last use below.
        fileName = QFileInfo(previous->path).fileName();
    } else {
        fileName = fileKeyOf(url) + safeCacheExtension(fetched.fileExtension);
        // The disk work (create, write, flush, rename) is the writer's
        // worker's; the UI thread only hands over the chunks.
        CacheFileWriter file(QDir(self->folder_).filePath(fileName));
        while (true) {
            std::optional<QByteArray> chunk = co_await fetched.nextChunk();
            // Leaving here destroys the uncommitted writer, which discards the partial file.
            if (!*alive)
                throw std::runtime_error("the disk cache is gone");
            if (!chunk)
                break;
            file.write(std::move(*chunk));
        }
        // The file must be in place before its row is written, so that the index does not name a
        // file still being stored.
        co_await file.commit();
        if (!*alive)
            throw std::runtime_error("the disk cache is gone");
        // The hash part is the same for one address, but the extension may change, say from
        // ".file" to ".mp3". The old file would then have no row left and no purge would find it.
        if (previous && QFileInfo(previous->path).fileName() != fileName)
            self->removeEntryFiles(QFileInfo(previous->path).fileName());
    }
    const qint64 now = platform::Clock::instance().epochMs();
    // An existing row is updated in place. An empty ETag is stored as NULL, which fileFromCache
    // reads back as empty.
    self->db().execute(QStringLiteral("INSERT INTO cache_entry (url, file, valid_till, etag, touched)"
                                      " VALUES (?, ?, ?, ?, ?)"
                                      " ON CONFLICT(url) DO UPDATE SET file = excluded.file,"
                                      " valid_till = excluded.valid_till, etag = excluded.etag,"
                                      " touched = excluded.touched"),
                       {url, fileName, fetched.validTillMs,
                        fetched.eTag.isEmpty() ? SqlValue() : SqlValue(QString::fromUtf8(fetched.eTag)), now});
    ++self->changes_;
    self->purge();
    CachedFile stored;
    stored.path = QDir(self->folder_).filePath(fileName);
    stored.validTillMs = fetched.validTillMs;
    stored.eTag = fetched.eTag;
    co_return stored;
}

void DiskCacheManager::removeEntryFiles(const QString &file)
{
    // Takes a bare file name only: a slash could lead out of the folder, and an empty name would
    // resolve to the folder itself.
    if (!file.isEmpty() && !file.contains(QLatin1Char('/')))
        QFile::remove(QDir(folder_).filePath(file));
}

void DiskCacheManager::removeFile(const QString &url)
{
    const auto rows = db().query(QStringLiteral("SELECT file FROM cache_entry WHERE url = ?"), {url});
    for (const SqlRow &row : rows)
        removeEntryFiles(row.value(0).toText());
    db().execute(QStringLiteral("DELETE FROM cache_entry WHERE url = ?"), {url});
    ++changes_;
}

void DiskCacheManager::emptyCache()
{
    // The names are read and the files removed before the rows go, because the index is the only
    // record of which files belong to the cache.
    const auto rows = db().query(QStringLiteral("SELECT file FROM cache_entry"));
    for (const SqlRow &row : rows)
        removeEntryFiles(row.value(0).toText());
    db().execute(QStringLiteral("DELETE FROM cache_entry"));
    ++changes_;
}

int DiskCacheManager::entryCount()
{
    return int(db().query(QStringLiteral("SELECT COUNT(*) FROM cache_entry")).front().value(0).toInteger());
}

void DiskCacheManager::purge()
{
    // Used directly because db() calls this while opening; db_ must already be set.
    Database &index = *db_;
    // Widened before multiplying: the default 30 days are 2'592'000 seconds, and their
    // 2'592'000'000 milliseconds do not fit a 32-bit int.
    const qint64 staleBefore =
        platform::Clock::instance().epochMs() - qint64(config_.stalePeriod.count()) * 1000;
    auto drop = [&](const std::vector<SqlRow> &rows) {
        for (const SqlRow &row : rows) {
            ++changes_;
            removeEntryFiles(row.value(1).toText());
            index.execute(QStringLiteral("DELETE FROM cache_entry WHERE url = ?"), {row.value(0).toText()});
        }
    };
    drop(index.query(QStringLiteral("SELECT url, file FROM cache_entry WHERE touched < ?"), {staleBefore}));
    // Runs after the stale rows are gone, so they do not count towards the limit. The newest
    // maxFiles rows are skipped and the rest dropped: with 3002 rows and a limit of 3000, the two
    // least recently used go. SQLite wants a LIMIT before OFFSET, and -1 means no limit; rowid
    // settles equal times.
    drop(index.query(QStringLiteral("SELECT url, file FROM cache_entry ORDER BY touched DESC, rowid DESC"
                                    " LIMIT -1 OFFSET ?"),
                     {qint64(config_.maxFiles)}));
}

} // namespace movra::core

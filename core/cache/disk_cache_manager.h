#pragma once

// A cache of downloaded files in a folder of the user's cache location,
// with an SQLite index (address, file, valid-till, ETag, last use). File
// names come from a hash of the address, never from its path. A download
// goes to a temporary file that is renamed into place, so no partial file
// is ever read. Files not used for the stale period are purged, and at
// most `maxFiles` stay. UI thread only.

#include "core/cache/file_fetcher.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace movra::core {

class Database;

struct CachedFile
{
    QString path;
    qint64 validTillMs = 0;
    QByteArray eTag;
};

class DiskCacheManager
{
public:
    struct Config
    {
        // The folder name under the cache location, such as "vanto_audio_cache".
        QString key;
        std::chrono::seconds stalePeriod{30 * 24 * 3600};
        int maxFiles = 3000;
        std::shared_ptr<FileFetcher> fetcher;
        // Empty: QStandardPaths::CacheLocation.
        QString baseFolder;
    };

    explicit DiskCacheManager(Config config);
    ~DiskCacheManager();
    DiskCacheManager(const DiskCacheManager &) = delete;
    DiskCacheManager &operator=(const DiskCacheManager &) = delete;

    const QString &folder() const { return folder_; }

    // The entry of the address, its use noted; none when there is none.
    std::optional<CachedFile> fileFromCache(const QString &url);
    // Fetches the address (with "if-none-match" when an ETag is held) and
    // stores the file; a 304 keeps the stored file. Throws the fetcher's
    // errors and std::runtime_error when the file cannot be written.
    QCoro::Task<CachedFile> downloadFile(QString url);
    void removeFile(const QString &url);
    // Removes every file and entry.
    void emptyCache();
    int entryCount();
    // Counts the stores and removals of entries: an entry read before a
    // change may have gone with it.
    quint64 changeCount() const { return changes_; }

    // The stored file name of an address (without extension).
    static QString fileKeyOf(const QString &url);

private:
    Database &db();
    void purge();
    void removeEntryFiles(const QString &file);
    static QCoro::Task<CachedFile> download(DiskCacheManager *self, std::shared_ptr<bool> alive, QString url);

    Config config_;
    QString folder_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<bool> alive_;
    quint64 changes_ = 0;
};

} // namespace movra::core

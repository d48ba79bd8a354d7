#pragma once

// Remote audio kept on disk ("vanto_audio_cache", 3000 files, 30 days):
// downloaded once and played from the local file while valid. One shared
// instance. Word requests download and wait; other purposes take a fresh
// file when there is one and warm the cache in the background otherwise.
// Files found usable are remembered, so a repeated request needs neither
// the index nor a look at the disk; the memory is dropped when the index
// changes or something changes in the folder, and a remembered file that
// will not play is evicted by the runtime.

#include "core/cache/disk_cache_manager.h"
#include "platform/async/shared_future.h"
#include "vanto_audio/src/audio/audio_cache.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace movra::vanto_audio {

class AudioCacheService final : public AudioCache, public std::enable_shared_from_this<AudioCacheService>
{
public:
    static constexpr const char *kCacheKey = "vanto_audio_cache";

    // The fetcher defaults to AudioCacheFileService; the folder to the
    // user's cache location.
    explicit AudioCacheService(std::shared_ptr<core::FileFetcher> fetcher = nullptr, QString baseFolder = {});
    ~AudioCacheService() override;

    static std::shared_ptr<AudioCacheService> shared();
    // Registers the shared instance's clear with the sign-out caches; the
    // instance is made only when a sign-out clears it.
    static void registerForSignOut();
    static void registerForSignOut(std::shared_ptr<AudioCacheService> cache);

    QCoro::Task<std::optional<QString>> get(QString url, bool downloadIfMissing) override;
    void warm(const QString &url) override;
    void evict(const QString &url) override;
    // Concurrent calls share one clear.
    QCoro::Task<void> clear();

    // http or https with a host.
    static bool qualifies(const QString &url);
    core::DiskCacheManager &manager() { return *manager_; }
    bool isClearing() const { return runningClear_.has_value(); }

private:
    // A usable file as the index gave it, with the index's change count and
    // the time its use was noted then.
    struct KnownAudioFile
    {
        QString path;
        qint64 validTillMs = 0;
        qint64 notedMs = 0;
        quint64 indexChanges = 0;
    };
    std::optional<QString> knownFile(const QString &url, qint64 nowMs) const;
    void rememberFile(const QString &url, const core::CachedFile &entry, qint64 nowMs);

    static QCoro::Task<std::optional<QString>> lookup(std::shared_ptr<AudioCacheService> self, QString url,
                                                      bool downloadIfMissing);
    QCoro::Task<std::optional<QString>> singleFlightDownload(const QString &url);
    static QCoro::Task<std::optional<QString>> downloadOnce(std::shared_ptr<AudioCacheService> self, QString url);
    static QCoro::Task<void> runClear(std::shared_ptr<AudioCacheService> self);

    std::unique_ptr<core::DiskCacheManager> manager_;
    QHash<QString, platform::SharedFuture<std::optional<QString>>> inFlight_;
    std::optional<platform::SharedFuture<void>> runningClear_;
    quint64 clearGeneration_ = 0;
    QHash<QString, KnownAudioFile> known_;
    // Owned by the application object, which may go first at exit.
    QPointer<QFileSystemWatcher> folderWatch_;
};

} // namespace movra::vanto_audio

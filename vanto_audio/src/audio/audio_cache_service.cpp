/*
 * Turns remote audio addresses into paths of local files, downloading a file when it is missing or
 * expired. A lookup asks the in-memory map first, then the disk index, and last a download that
 * callers for the same address share. Failures end as an empty answer, so callers of get need not
 * catch a failed download. A clear raises a generation number, waits for the running downloads and
 * then empties the store; a lookup that was waiting compares the number and gives up its result.
 */
#include "vanto_audio/src/audio/audio_cache_service.h"

#include "core/auth/disk_cache_registry.h"
#include "platform/async/clock.h"
#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_cache_file_service.h"
#include "vanto_audio/src/log/audio_log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace movra::vanto_audio {

namespace {

// How long a remembered file answers without the index: the index notes a
// file's use at most hourly, and the remembered answer skips that note.
constexpr qint64 kKnownAudioFileMs = 3'600'000;

// A zero-length file counts as missing, since there is nothing in it to play.
bool usableCachedFile(const std::optional<core::CachedFile> &entry)
{
    return entry && QFileInfo(entry->path).isFile() && QFileInfo(entry->path).size() > 0;
}

} // namespace

AudioCacheService::AudioCacheService(std::shared_ptr<core::FileFetcher> fetcher, QString baseFolder)
{
    core::DiskCacheManager::Config config;
    config.key = QString::fromLatin1(kCacheKey);
    // 30 days in seconds: 30 × 86,400 = 2,592,000.
    config.stalePeriod = std::chrono::seconds(2'592'000);
    config.maxFiles = 3000;
    config.fetcher = fetcher ? std::move(fetcher) : std::make_shared<AudioCacheFileService>();
    config.baseFolder = std::move(baseFolder);
    manager_ = std::make_unique<core::DiskCacheManager>(std::move(config));
}

AudioCacheService::~AudioCacheService()
{
    // The watcher's handler captures this, so the watcher must not outlive the service. If the
    // application object has already deleted it, the QPointer is null and the delete does nothing.
    delete folderWatch_.data();
}

std::shared_ptr<AudioCacheService> AudioCacheService::shared()
{
    static const auto instance = std::make_shared<AudioCacheService>();
    return instance;
}

void AudioCacheService::registerForSignOut()
{
    core::DiskCacheRegistry::set(QString::fromLatin1(core::DiskCacheRegistry::kAudioCache),
                                 [] { return shared()->clear(); });
}

void AudioCacheService::registerForSignOut(std::shared_ptr<AudioCacheService> cache)
{
    // The registry's callback holds the cache weakly, so registering does not keep it alive; once
    // it is gone, a sign-out has nothing to clear here.
    std::weak_ptr<AudioCacheService> weak = cache;
    core::DiskCacheRegistry::set(QString::fromLatin1(core::DiskCacheRegistry::kAudioCache),
                                 [weak]() -> QCoro::Task<void> {
                                     if (auto alive = weak.lock())
                                         co_await alive->clear();
                                 });
}

bool AudioCacheService::qualifies(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QCoro::Task<std::optional<QString>> AudioCacheService::get(QString url, bool downloadIfMissing)
{
    // The coroutine gets its own owning pointer, so the service stays alive across the waits. This
    // needs an instance held by a shared_ptr.
    return lookup(shared_from_this(), std::move(url), downloadIfMissing);
}

QCoro::Task<std::optional<QString>> AudioCacheService::lookup(std::shared_ptr<AudioCacheService> self, QString url,
                                                              bool downloadIfMissing)
{
    if (self->runningClear_)
        co_return std::nullopt;
    // Only an address that qualified is remembered: a word played again
    // is answered at once (the lookup ends without a wait), before the
    // address is parsed.
    const qint64 now = platform::Clock::instance().epochMs();
    if (std::optional<QString> known = self->knownFile(url, now))
        co_return known;
    if (!qualifies(url))
        co_return std::nullopt;
    // Noted before the download wait: if a clear starts meanwhile, the number moves on and the
    // path is not handed out, as its file is about to be deleted or already gone.
    const quint64 generation = self->clearGeneration_;
    std::optional<QString> result;
    try {
        const std::optional<core::CachedFile> entry = self->manager_->fileFromCache(url);
        const bool usable = usableCachedFile(entry);
        // An entry that is usable but expired is not returned here. It goes on to the download and
        // stays in reserve in case that brings nothing.
        if (usable && entry->validTillMs > now) {
            self->rememberFile(url, *entry, now);
            co_return entry->path;
        }
        if (!downloadIfMissing)
            co_return std::nullopt;
        // The index still lists a file that is gone or empty, so the entry is dropped before
        // fetching again.
        if (entry && !usable)
            self->manager_->removeFile(url);
        const std::optional<QString> downloaded = co_await self->singleFlightDownload(url);
        if (self->clearGeneration_ != generation)
            co_return std::nullopt;
        // The old file is checked again because the wait may have seen it removed. A fresh
        // download is not put in the map; the next request finds it through the index and
        // remembers it then.
        if (downloaded)
            result = downloaded;
        else if (usable && QFileInfo(entry->path).isFile())
            result = entry->path; // the expired copy
    } catch (...) {
        result.reset();
    }
    co_return result;
}

std::optional<QString> AudioCacheService::knownFile(const QString &url, qint64 nowMs) const
{
    const auto it = known_.constFind(url);
    // The answer holds only while the index is unchanged, the file is still valid and the note is
    // under an hour old. Noted at 1,000,000 ms, it serves up to 4,599,999 and is refused at
    // 4,600,000. A clock set back before the note also voids it.
    if (it == known_.cend() || it->indexChanges != manager_->changeCount() || it->validTillMs <= nowMs
        || nowMs - it->notedMs >= kKnownAudioFileMs || nowMs < it->notedMs)
        return std::nullopt;
    return it->path;
}

void AudioCacheService::rememberFile(const QString &url, const core::CachedFile &entry, qint64 nowMs)
{
    // Nothing is remembered without a folder watcher, and the watcher needs an application object
    // to own it.
    if (!folderWatch_) {
        if (!QCoreApplication::instance())
            return;
        // Files removed behind the index's back (the user, the system's
        // cleaner): forget everything and look again.
        folderWatch_ = new QFileSystemWatcher(QStringList{manager_->folder()}, QCoreApplication::instance());
        QObject::connect(folderWatch_.data(), &QFileSystemWatcher::directoryChanged, folderWatch_.data(),
                         [this] { known_.clear(); });
    }
    known_.insert(url, KnownAudioFile{entry.path, entry.validTillMs, nowMs, manager_->changeCount()});
}

// Callers asking for the same address while it is being fetched wait on one download instead of
// starting their own.
QCoro::Task<std::optional<QString>> AudioCacheService::singleFlightDownload(const QString &url)
{
    if (runningClear_) {
        auto none = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        return none();
    }
    auto it = inFlight_.find(url);
    if (it == inFlight_.end()) {
        platform::SharedFuture<std::optional<QString>> flight(downloadOnce(shared_from_this(), url));
        // The task runs at once up to its first wait. If it is already finished, it has also done
        // its removal from inFlight_, and inserting it now would leave an entry that nothing takes
        // out.
        if (flight.isFinished())
            return flight.get();
        it = inFlight_.insert(url, flight);
    }
    return it->get();
}

QCoro::Task<std::optional<QString>> AudioCacheService::downloadOnce(std::shared_ptr<AudioCacheService> self,
                                                                    QString url)
{
    std::optional<QString> result;
    std::exception_ptr failure;
    try {
        const core::CachedFile stored = co_await self->manager_->downloadFile(url);
        // A download that left no file or an empty one counts as no result, and its entry is
        // removed so that it is not found later.
        if (QFileInfo(stored.path).isFile() && QFileInfo(stored.path).size() > 0)
            result = stored.path;
        else
            self->manager_->removeFile(url);
    } catch (const AudioCacheNotAllowed &) {
        // This refusal also drops the stored entry, unlike other failures, which keep it so that
        // lookup can fall back on the expired copy.
        failure = std::current_exception();
        try {
            self->manager_->removeFile(url);
        } catch (...) {
        }
    } catch (...) {
        failure = std::current_exception(); // the old entry stays as it was
    }
    if (failure)
        AudioLog::debugLazy([&] { return QStringLiteral("Audio cache download failed: ") + describeError(failure); });
    // Reached after success and failure alike, because the failure was caught above; otherwise
    // later requests would keep getting this finished flight.
    self->inFlight_.remove(url);
    co_return result;
}

void AudioCacheService::warm(const QString &url)
{
    if (!qualifies(url) || runningClear_)
        return;
    platform::runAndReport(get(url, true));
}

void AudioCacheService::evict(const QString &url)
{
    // Forgotten first, so the map stops answering with this file even if the removal from the
    // index throws.
    known_.remove(url);
    try {
        manager_->removeFile(url);
    } catch (...) {
    }
}

QCoro::Task<void> AudioCacheService::clear()
{
    if (runningClear_)
        return runningClear_->get();
    platform::SharedFuture<void> running(runClear(shared_from_this()));
    // runClear resets runningClear_ as it ends. Storing a clear that has already finished would
    // leave the service refusing lookups for good.
    if (!running.isFinished())
        runningClear_ = running;
    return running.get();
}

QCoro::Task<void> AudioCacheService::runClear(std::shared_ptr<AudioCacheService> self)
{
    // Raised before the waits below, so lookups already waiting for a download see the change when
    // they resume.
    ++self->clearGeneration_;
    self->known_.clear();
    // A copy, because each download removes itself from inFlight_ while this loop waits.
    const auto flights = self->inFlight_.values();
    for (const auto &flight : flights) {
        try {
            co_await flight.get();
        } catch (...) {
        }
    }
    try {
        // Emptied only after the downloads have ended, so none of them can store a file
        // afterwards.
        self->manager_->emptyCache();
    } catch (...) {
        // Reset before rethrowing: the callers of clear get the error, and the cache takes
        // requests again.
        self->runningClear_.reset();
        throw;
    }
    self->runningClear_.reset();
}

} // namespace movra::vanto_audio

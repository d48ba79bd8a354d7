/*
 * Turns opening, writing and storing a file into jobs on a queue of its own, which a thread pool
 * of two drains. The constructor queues the opening, write queues each chunk, and commit or the
 * destructor queues the end, so one worker at a time touches the QSaveFile. The first error stays
 * in the shared state, turns later writes into no-ops and comes out of commit as an exception.
 */
#include "core/cache/cache_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <deque>
#include <functional>
#include <stdexcept>

namespace movra::core {

// Jobs of one file run one at a time, in order, on the cache's own pool,
// so that picture decoding on the global pool never holds them up.
struct CacheFileWriter::State
{
    // Guards jobs and draining. The file and the error need no lock, as one drain at a time runs
    // the jobs.
    QMutex mutex;
    std::deque<std::function<void()>> jobs;
    bool draining = false;
    // Touched only by the jobs.
    std::unique_ptr<QSaveFile> file;
    QString error;
};

namespace {

QThreadPool &cacheWritePool()
{
    // Never deleted, so no static destructor waits for its threads at exit.
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(2);
        created->setExpiryTimeout(5'000);
        return created;
    }();
    return *pool;
}

void drainCacheWrites(const std::shared_ptr<CacheFileWriter::State> &state)
{
    while (true) {
        std::function<void()> job;
        {
            QMutexLocker lock(&state->mutex);
            if (state->jobs.empty()) {
                // Cleared under the lock that found the queue empty: a job queued afterwards sees
                // false and starts a new drain, so none is left lying.
                state->draining = false;
                return;
            }
            job = std::move(state->jobs.front());
            state->jobs.pop_front();
        }
        job();
    }
}

void enqueueCacheWrite(const std::shared_ptr<CacheFileWriter::State> &state, std::function<void()> job)
{
    QMutexLocker lock(&state->mutex);
    state->jobs.push_back(std::move(job));
    if (state->draining)
        return;
    state->draining = true;
    // This reference keeps the state alive until the queue is empty, so the jobs themselves can
    // hold raw pointers and form no ownership cycle with it.
    cacheWritePool().start([state] { drainCacheWrites(state); });
}

} // namespace

CacheFileWriter::CacheFileWriter(QString path) : state_(std::make_shared<State>())
{
    enqueueCacheWrite(state_, [state = state_.get(), path = std::move(path)] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        state->file = std::make_unique<QSaveFile>(path);
        if (!state->file->open(QIODevice::WriteOnly))
            state->error = QStringLiteral("cannot write the cache file: ") + state->file->errorString();
    });
}

CacheFileWriter::~CacheFileWriter()
{
    if (committed_)
        return;
    // Not committed: the temporary file goes with the QSaveFile.
    enqueueCacheWrite(state_, [state = state_.get()] { state->file.reset(); });
}

void CacheFileWriter::write(QByteArray chunk)
{
    enqueueCacheWrite(state_, [state = state_.get(), chunk = std::move(chunk)] {
        if (!state->error.isEmpty() || !state->file)
            return;
        if (state->file->write(chunk) != chunk.size())
            state->error = QStringLiteral("cannot write the cache file: ") + state->file->errorString();
    });
}

QCoro::Task<void> CacheFileWriter::commit()
{
    // Set before the wait, so a writer destroyed meanwhile does not queue a discard.
    committed_ = true;
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> done = promise->future();
    promise->start();
    enqueueCacheWrite(state_, [state = state_.get(), promise] {
        QString error = state->error;
        if (error.isEmpty() && !state->file->commit())
            error = QStringLiteral("cannot store the cache file: ") + state->file->errorString();
        // After an error this drops the temporary file; it happens before finish, so the waiting
        // caller finds the file closed.
        state->file.reset();
        promise->addResult(error);
        promise->finish();
    });
    // The state outlives this frame through the queued job.
    const QString error = co_await done;
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

} // namespace movra::core

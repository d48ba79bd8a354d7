#pragma once

// Writes one downloaded file on a worker, in the order the chunks were
// handed over: `write` only queues, so the UI thread never waits for the
// disk. The file appears under its name only at `commit`; a writer dropped
// before that leaves nothing behind.

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::core {

class CacheFileWriter
{
public:
    explicit CacheFileWriter(QString path);
    ~CacheFileWriter();
    CacheFileWriter(const CacheFileWriter &) = delete;
    CacheFileWriter &operator=(const CacheFileWriter &) = delete;

    void write(QByteArray chunk);
    // Waits for the queued writes and renames the file into place. Throws
    // std::runtime_error when the file could not be created, written or
    // stored.
    QCoro::Task<void> commit();

    struct State;

private:
    std::shared_ptr<State> state_;
    bool committed_ = false;
};

} // namespace movra::core

/*
 * Pumps the Qt event loop on the calling thread in short slices and can occupy the global thread
 * pool with one blocked job. Three semaphores order that job: started, let go, finished.
 */
#include "tests/support/test_support.h"

#include <QThread>
#include <QThreadPool>

namespace movra::test {

bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The predicate is asked before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

void processPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void spin(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

HeldWorkerPool::HeldWorkerPool() : workers_(QThreadPool::globalInstance()->maxThreadCount())
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    pool.start([this] {
        running_.release();
        release_.acquire();
        finished_.release();
    });
    running_.acquire();
}

HeldWorkerPool::~HeldWorkerPool()
{
    release();
}

void HeldWorkerPool::release()
{
    if (released_)
        return;
    released_ = true;
    release_.release();
    // Waits for the job's last step, because the job uses this object's members through the
    // captured this.
    finished_.acquire();
    QThreadPool::globalInstance()->setMaxThreadCount(workers_);
}

} // namespace movra::test

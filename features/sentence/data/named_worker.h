#pragma once

// Runs a pure conversion on a pool thread that carries the given name while
// it works (so a profile or a hang tells which preparation it is), and
// hands the result back on the calling thread.

#include "platform/async/async.h"

#include <QString>
#include <QThread>
#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

namespace movra::features::sentence {

template<typename T>
QCoro::Task<T> runOnNamedWorker(QString label, std::function<T()> work)
{
    auto named = [label = std::move(label), work = std::move(work)] {
        QThread *thread = QThread::currentThread();
        const QString before = thread->objectName();
        thread->setObjectName(label);
        struct Restore
        {
            QThread *thread;
            QString name;
            ~Restore() { thread->setObjectName(name); }
        } restore{thread, before};
        return work();
    };
    co_return co_await platform::runOnWorker(std::move(named));
}

} // namespace movra::features::sentence

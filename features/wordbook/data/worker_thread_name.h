#pragma once

#include <QString>
#include <QThread>

namespace movra::features::wordbook {

// Names the worker thread after its job while the job runs
// ("book-catalog.response", "ocr-image.encode").
class WorkerThreadName
{
public:
    explicit WorkerThreadName(const char *label) : previous_(QThread::currentThread()->objectName())
    {
        QThread::currentThread()->setObjectName(QString::fromLatin1(label));
    }
    ~WorkerThreadName() { QThread::currentThread()->setObjectName(previous_); }
    WorkerThreadName(const WorkerThreadName &) = delete;
    WorkerThreadName &operator=(const WorkerThreadName &) = delete;

private:
    QString previous_;
};

} // namespace movra::features::wordbook

#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

namespace movra::shared {

struct ArkStreamEventBean;

// Turns the lines of a server-sent-event stream into the model's growing
// text and its final result. The first settlement (completion or failure)
// wins; every line and failure after it is ignored.
class ArkResponseStream
{
public:
    // Receives the whole text so far, every time it grows.
    using DeltaCallback = std::function<void(const QString &text)>;

    // cancelConnection ends the underlying request; it is called once the
    // result is settled by the stream itself.
    ArkResponseStream(std::function<void()> cancelConnection, DeltaCallback onDelta);
    ~ArkResponseStream();
    ArkResponseStream(const ArkResponseStream &) = delete;
    ArkResponseStream &operator=(const ArkResponseStream &) = delete;

    // The line callback: "data:" lines collect, an empty line ends an event,
    // everything else (comments, event names, ids, retry hints) is ignored.
    void addLine(const QString &line);
    // The end of the stream: the pending event is processed; without a
    // completion the result fails with "连接中断，请重试".
    void close();
    // Fails the result unless it is settled.
    void fail(std::exception_ptr error);

    bool isSettled() const;
    // The final text, or the failure. Resumes from the event loop, never
    // from inside a callback.
    QCoro::Task<QString> result();

private:
    void processPendingEvent();
    void handleEvent(const ArkStreamEventBean &event);
    void complete(const QString &text);

    struct Result;
    std::function<void()> cancelConnection_;
    DeltaCallback onDelta_;
    std::shared_ptr<Result> result_;
    QStringList pendingData_;
    QString buffer_;
};

} // namespace movra::shared

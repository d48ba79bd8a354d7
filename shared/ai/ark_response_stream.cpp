/*
 * Assembles the lines of an event stream into events, and the events into one final text or
 * failure. addLine collects data lines, an empty line passes them to processPendingEvent, and
 * handleEvent grows the buffer, completes the result or throws, which becomes a failure. The
 * outcome lives in a shared Result that the coroutine awaiting result() also holds. Nothing here
 * takes a lock, so all calls belong on one thread.
 */
#include "shared/ai/ark_response_stream.h"

#include "platform/json/json.h"
#include "shared/ai/ark_response_bean.h"
#include "shared/ai/service_errors.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

namespace movra::shared {

// The outcome shared by the stream and the coroutine waiting for it. There is a single waiter
// slot, so only one coroutine may wait at a time.
struct ArkResponseStream::Result
{
    bool settled = false;
    QString text;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;

    void settle()
    {
        settled = true;
        // The handle is taken out so that it resumes once. Queuing the resume lets complete or
        // fail finish with cancelConnection_ before the waiting code goes on.
        if (auto handle = std::exchange(waiter, {}))
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); },
                                      Qt::QueuedConnection);
    }

    struct Awaiter
    {
        std::shared_ptr<Result> result;
        // A result settled earlier must not suspend, because no later settle would wake the
        // waiter.
        bool await_ready() const noexcept { return result->settled; }
        void await_suspend(std::coroutine_handle<> handle) { result->waiter = handle; }
        QString await_resume() const
        {
            if (result->error)
                std::rethrow_exception(result->error);
            return result->text;
        }
    };
};

namespace {

QString nonEmpty(const std::optional<QString> &text)
{
    return text ? *text : QString();
}

} // namespace

ArkResponseStream::ArkResponseStream(std::function<void()> cancelConnection, DeltaCallback onDelta)
    : cancelConnection_(std::move(cancelConnection))
    , onDelta_(std::move(onDelta))
    , result_(std::make_shared<Result>())
{
}

ArkResponseStream::~ArkResponseStream() = default;

bool ArkResponseStream::isSettled() const
{
    return result_->settled;
}

QCoro::Task<QString> ArkResponseStream::result()
{
    // The coroutine holds the Result itself, so the stream object may be destroyed during the
    // wait.
    const std::shared_ptr<Result> result = result_;
    co_return co_await Result::Awaiter{result};
}

void ArkResponseStream::addLine(const QString &line)
{
    if (result_->settled)
        return;
    if (line.isEmpty()) {
        processPendingEvent();
        return;
    }
    if (line.startsWith(QLatin1String("data:"))) {
        // Five is the length of "data:"; both "data:x" and "data: x" yield "x".
        QStringView rest = QStringView(line).mid(5);
        while (!rest.isEmpty() && rest.front().isSpace())
            rest = rest.mid(1);
        pendingData_.append(rest.toString());
    }
}

void ArkResponseStream::processPendingEvent()
{
    if (pendingData_.isEmpty() || result_->settled)
        return;
    // Several data lines form one event text, joined by newlines. The list is cleared before
    // parsing, so a failing event is not read again by close.
    const QString data = pendingData_.join(u'\n');
    pendingData_.clear();
    // This marker is not JSON and settles nothing; the result comes from the "response.completed"
    // event.
    if (data == u"[DONE]")
        return;
    try {
        const platform::Json json = platform::Json::parse(data.toStdString());
        if (!json.is_object())
            throw FormatError(QStringLiteral("a stream event is not a JSON object"));
        handleEvent(ArkStreamEventBean::fromJson(json));
    } catch (...) {
        // Bad JSON, wrong field types, errors thrown by handleEvent and exceptions from the delta
        // callback all become the failed result instead of reaching the source of the lines.
        fail(std::current_exception());
    }
}

void ArkResponseStream::handleEvent(const ArkStreamEventBean &event)
{
    const QString type = nonEmpty(event.type);
    if (type == u"response.output_text.delta") {
        // The deltas "Hel" and "lo" are reported as "Hel" and then "Hello".
        buffer_ += nonEmpty(event.delta);
        if (onDelta_)
            onDelta_(buffer_);
    } else if (type == u"response.completed") {
        if (!event.response)
            throw StateError(QStringLiteral("AI 回复缺少结果"));
        const QString text = event.response->requireCompletedText();
        // The completed text replaces the collected one, so the last report equals what result()
        // returns.
        if (onDelta_)
            onDelta_(text);
        complete(text);
    } else if (type == u"response.failed" || type == u"response.incomplete" || type == u"error") {
        QString message;
        // The message nested in the response comes first, then the event's own, then a fixed text.
        if (event.response && event.response->error)
            message = nonEmpty(event.response->error->message);
        if (message.isEmpty())
            message = nonEmpty(event.message);
        if (message.isEmpty())
            message = QStringLiteral("AI 回复失败");
        throw StateError(message);
    }
}

void ArkResponseStream::complete(const QString &text)
{
    if (result_->settled)
        return;
    result_->text = text;
    result_->settle();
    if (cancelConnection_)
        cancelConnection_();
}

void ArkResponseStream::close()
{
    // The last event may lack its closing empty line and can still complete the result.
    processPendingEvent();
    if (!result_->settled)
        fail(std::make_exception_ptr(StateError(QStringLiteral("连接中断，请重试"))));
}

void ArkResponseStream::fail(std::exception_ptr error)
{
    if (result_->settled)
        return;
    result_->error = std::move(error);
    result_->settle();
    if (cancelConnection_)
        cancelConnection_();
}

} // namespace movra::shared

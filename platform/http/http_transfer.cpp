/*
 * Drives one network reply through connecting, sending and receiving, each with its own optional
 * time limit, and collects status, headers and body chunks on the way. Signals of the reply move
 * the phases forward through markConnected and markSent and fill the buffer through readAvailable.
 * A transfer ends finished, failed or closed, and the isOver checks keep a later ending from
 * replacing the first. Each ending calls release, which stops the timers and lets go of the reply,
 * and then notify, which schedules the waiting coroutine.
 */
#include "platform/http/http_transfer.h"

#include "platform/async/clock_liveness.h"

#include <QMetaObject>
#include <QTimer>

#include <stdexcept>

namespace movra::platform::detail {

namespace {

HttpErrorKind kindOf(QNetworkReply::NetworkError code, bool connected)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return HttpErrorKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        // Qt reports one code for both cases, so whether the connection was up decides which limit
        // the caller sees.
        return connected ? HttpErrorKind::receiveTimeout : HttpErrorKind::connectTimeout;
    case QNetworkReply::OperationCanceledError:
        return HttpErrorKind::cancelled;
    default:
        return HttpErrorKind::unknown;
    }
}

// Whether a reply with this code and a status line is an answer of the
// server (to be judged by its status) rather than a transport failure.
bool isHttpAnswer(QNetworkReply::NetworkError code)
{
    if (code == QNetworkReply::NoError || code == QNetworkReply::ProtocolInvalidOperationError)
        return true;
    // Relies on the content errors and the server errors each being a contiguous block of the
    // enum. A 404 arrives as ContentNotFoundError, falls in the first block and so counts as an
    // answer.
    if (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        return code != QNetworkReply::ContentReSendError;
    return code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError;
}

QString limitMessage(HttpErrorKind kind, Millis limit)
{
    const char *what = kind == HttpErrorKind::connectTimeout ? "connecting"
                       : kind == HttpErrorKind::sendTimeout  ? "sending the request"
                                                             : "receiving the response";
    return QStringLiteral("no progress %1 for %2 ms").arg(QLatin1String(what)).arg(limit.count());
}

} // namespace

HttpTransfer::HttpTransfer(QNetworkReply *reply, bool uploadsBody, TransferLimits limits,
                           CancelToken token)
    : reply_(reply)
    , uploadsBody_(uploadsBody)
    , limits_(limits)
    , token_(std::move(token))
    , clock_(&Clock::instance())
{
    url_ = reply->url();
    // Qt 6.4 emits requestSent once the head of the request is written; the
    // body may still be on its way.
    connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::markConnected);
    connect(reply, &QNetworkReply::encrypted, this, &HttpTransfer::markConnected);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::onUploadProgress);
    // Headers from the server end the send phase even when the upload has not reported its end.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        markSent();
        activity();
        updateHeaders(false);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        markSent();
        activity();
        updateHeaders(false);
        readAvailable();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::activity);
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl &to) {
        activity();
        url_ = to;
    });
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    connect(reply, &QObject::destroyed, this, [this] {
        // The client (and with it the access manager) went away.
        fail(HttpErrorKind::cancelled, QStringLiteral("the HTTP client was closed"));
    });

    startTimer(connectTimer_, limits_.connect, HttpErrorKind::connectTimeout);

    QPointer<HttpTransfer> self(this);
    cancelSubscription_ = token_.onCancel([self] {
        // May come from another thread: run on ours.
        if (self)
            QMetaObject::invokeMethod(self.data(), [self] {
                if (self)
                    self->fail(HttpErrorKind::cancelled, QStringLiteral("the request was cancelled"));
            });
    });
}

HttpTransfer::~HttpTransfer()
{
    cancelSubscription_.reset();
    // Nothing is notified here, so whoever waits on changed() must keep the transfer alive, as
    // HttpStream does through its State.
    release(true);
}

QByteArray HttpTransfer::takeChunk()
{
    if (chunks_.empty())
        return {};
    QByteArray chunk = std::move(chunks_.front());
    chunks_.pop_front();
    return chunk;
}

QByteArray HttpTransfer::takeAll()
{
    QByteArray all;
    for (auto &chunk : chunks_)
        all.append(chunk);
    chunks_.clear();
    return all;
}

void HttpTransfer::fail(HttpErrorKind kind, const QString &message)
{
    if (isOver())
        return;
    // Chunks already buffered are kept, unlike in close, so a reader can take them before it meets
    // the failure.
    failure_ = TransferFailure{kind, message, QNetworkReply::NoError};
    release(true);
    notify();
}

void HttpTransfer::close()
{
    if (isOver())
        return;
    closed_ = true;
    // Dropped so that a read after closing finds the end at once instead of leftover data.
    chunks_.clear();
    release(true);
    notify();
}

void HttpTransfer::Change::await_suspend(std::coroutine_handle<> handle)
{
    // The exception comes out of the second caller's co_await; the first waiter stays registered.
    if (transfer->waiter_)
        throw std::logic_error("HttpTransfer: only one waiter at a time");
    transfer->waiter_ = handle;
}

void HttpTransfer::markConnected()
{
    if (connected_)
        return;
    connected_ = true;
    stopTimer(connectTimer_);
    // Without a body there is no send phase, so the receive limit starts as soon as the connection
    // is up.
    if (uploadsBody_)
        startTimer(sendTimer_, limits_.send, HttpErrorKind::sendTimeout);
    else
        markSent();
}

void HttpTransfer::markSent()
{
    if (sent_)
        return;
    // Response data can be the first sign of a connection, so the connect phase is ended first.
    // Without a body, markConnected calls back into this method and that inner call does the work;
    // with one, it starts the send timer, which is stopped again below.
    markConnected();
    if (sent_) // markConnected may have marked it already
        return;
    sent_ = true;
    stopTimer(sendTimer_);
    startTimer(receiveTimer_, limits_.receive, HttpErrorKind::receiveTimeout);
}

void HttpTransfer::activity()
{
    // Each restart moves the deadline: with a limit of 5000 ms, data 4900 ms after the start
    // allows silence until 9900 ms. Before sent_ is set, the connect or send limit applies
    // instead.
    if (sent_ && !isOver())
        startTimer(receiveTimer_, limits_.receive, HttpErrorKind::receiveTimeout);
}

void HttpTransfer::onUploadProgress(qint64 sent, qint64 total)
{
    // A report of zero bytes does not show that the connection is up.
    if (sent <= 0)
        return;
    markConnected();
    if (sent_)
        return;
    // 100 of 300 bytes restarts the send limit, 300 of 300 starts the receive phase. With an
    // unknown total, which Qt gives as -1, the phase lasts until the response begins.
    if (total > 0 && sent >= total)
        markSent();
    else
        startTimer(sendTimer_, limits_.send, HttpErrorKind::sendTimeout);
}

void HttpTransfer::readAvailable()
{
    if (!reply_)
        return;
    QByteArray data = reply_->readAll();
    // An empty read adds no chunk, so hasChunk means there are bytes to take.
    if (data.isEmpty())
        return;
    chunks_.push_back(std::move(data));
    notify();
}

void HttpTransfer::updateHeaders(bool final)
{
    // Once ready, the headers stay as they are until the reply finishes, when they are read one
    // last time.
    if (!reply_ || (headersReady_ && !final))
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    // A 302 with a Location is passed over while the reply runs but accepted if the reply finishes
    // with it; a 304 without one counts at once.
    const int code = status.toInt();
    // A redirect that Qt is about to follow is not the final answer.
    if (!final && code >= 300 && code < 400 && reply_->hasRawHeader("Location"))
        return;
    statusCode_ = code;
    reasonPhrase_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    // Starts from an empty list because the call on finish reads the same pairs again, and add
    // would double them.
    headers_ = HttpHeaders();
    for (const auto &[name, value] : reply_->rawHeaderPairs())
        headers_.add(name, value);
    url_ = reply_->url();
    if (!headersReady_) {
        headersReady_ = true;
        notify();
    }
}

void HttpTransfer::onFinished()
{
    if (isOver() || !reply_)
        return;
    const auto code = reply_->error();
    const bool answered = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (answered && isHttpAnswer(code)) {
        // Headers and remaining bytes are taken while reply_ is still set, and before finished_,
        // so a reader that sees the end has the whole body in the buffer.
        markSent();
        updateHeaders(true);
        readAvailable();
        finished_ = true;
        release(false);
    } else {
        // A connection that broke in mid-body still has its status and headers, which HttpStream
        // puts into the error's partial response.
        if (answered)
            updateHeaders(true);
        failure_ = TransferFailure{kindOf(code, connected_), reply_->errorString(), code};
        release(false);
    }
    notify();
}

void HttpTransfer::onTimeout(HttpErrorKind kind)
{
    const auto limit = kind == HttpErrorKind::connectTimeout ? limits_.connect
                       : kind == HttpErrorKind::sendTimeout  ? limits_.send
                                                             : limits_.receive;
    // The limit that fired is set, since startTimer starts nothing without one; the zero is just a
    // fallback.
    fail(kind, limitMessage(kind, limit.value_or(Millis(0))));
}

void HttpTransfer::release(bool abortReply)
{
    stopTimer(connectTimer_);
    stopTimer(sendTimer_);
    stopTimer(receiveTimer_);
    if (!reply_)
        return;
    QNetworkReply *reply = reply_.data();
    // Aborting emits finished, so reply_ is cleared and the signals are disconnected first to keep
    // onFinished from being entered again.
    reply_.clear();
    disconnect(reply, nullptr, this, nullptr);
    if (abortReply && reply->isRunning())
        reply->abort();
    // This can run inside a signal of the reply itself, so the deletion waits for the event loop.
    reply->deleteLater();
}

void HttpTransfer::notify()
{
    if (!waiter_)
        return;
    // Cleared before the resume is queued, so several changes in a row resume the coroutine once,
    // and it can then register again.
    auto handle = std::exchange(waiter_, nullptr);
    // Resume from the event loop, never from inside a signal of the reply.
    QTimer::singleShot(0, [handle] { handle.resume(); });
}

void HttpTransfer::startTimer(Clock::TimerId &id, std::optional<Millis> limit, HttpErrorKind kind)
{
    stopTimer(id);
    if (!limit)
        return;
    QPointer<HttpTransfer> self(this);
    Clock::TimerId *slot = &id;
    // A test's fake clock can end before a transfer that started on it.
    if (!clockIsAlive(clock_))
        clock_ = &Clock::instance();
    // slot points into this object, so it is touched only after self is checked. It is zeroed
    // before onTimeout so that release does not try to stop the timer that just fired.
    id = clock_->startTimer(*limit, [self, slot, kind] {
        if (!self)
            return;
        *slot = 0;
        self->onTimeout(kind);
    });
}

void HttpTransfer::stopTimer(Clock::TimerId &id)
{
    if (id != 0) {
        Clock::stopTimerOn(clock_, id);
        id = 0;
    }
}

} // namespace movra::platform::detail

#include "moc_http_transfer.cpp"

#pragma once

// One request on the wire: watches its QNetworkReply, keeps the time limits
// and buffers the body for the coroutine that waits on it. Internal to the
// HTTP client.

#include "platform/async/cancel_token.h"
#include "platform/async/clock.h"
#include "platform/http/http_error.h"
#include "platform/http/http_headers.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <coroutine>
#include <deque>
#include <optional>

namespace movra::platform::detail {

struct TransferLimits
{
    std::optional<Millis> connect;
    std::optional<Millis> send;
    std::optional<Millis> receive;
};

struct TransferFailure
{
    HttpErrorKind kind;
    QString message;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
};

// Time limits:
// - connect runs from the start until the connection is known to be up:
//   the first of requestSent (the head of the request is written),
//   encrypted (so a TLS handshake counts as connecting), upload progress,
//   response headers or data;
// - send runs from then while a body is being uploaded, restarted on every
//   upload progress, until the whole body went out (or the server answered);
// - receive runs from the moment the request was sent, restarted on every
//   piece of the response (headers, data), until the body ended.
// Qt reports upload progress at most every 100 ms, so a send limit should
// be well above that.
class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    HttpTransfer(QNetworkReply *reply, bool uploadsBody, TransferLimits limits,
                 CancelToken token);
    ~HttpTransfer() override;

    // The status line of the final answer arrived (also set when finished).
    bool headersReady() const { return headersReady_; }
    // The body ended without failure.
    bool isFinished() const { return finished_; }
    // Closed by its consumer before the end.
    bool isClosed() const { return closed_; }
    bool isOver() const { return finished_ || closed_ || failure_.has_value(); }
    const std::optional<TransferFailure> &failure() const { return failure_; }

    int statusCode() const { return statusCode_; }
    const QByteArray &reasonPhrase() const { return reasonPhrase_; }
    const HttpHeaders &headers() const { return headers_; }
    const QUrl &url() const { return url_; }

    bool hasChunk() const { return !chunks_.empty(); }
    QByteArray takeChunk();
    QByteArray takeAll();

    // Ends the transfer with this failure unless it is already over.
    void fail(HttpErrorKind kind, const QString &message);
    // Ends the transfer without failure (the consumer does not want the rest).
    void close();

    // Awaitable: resumes (from the event loop) at the next change of state.
    // One waiter at a time.
    struct Change
    {
        HttpTransfer *transfer;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };
    Change changed() { return Change{this}; }

private:
    void markConnected();
    void markSent();
    void activity();
    void readAvailable();
    void updateHeaders(bool final);
    void onUploadProgress(qint64 sent, qint64 total);
    void onFinished();
    void onTimeout(HttpErrorKind kind);
    void release(bool abortReply);
    void notify();
    void startTimer(Clock::TimerId &id, std::optional<Millis> limit, HttpErrorKind kind);
    void stopTimer(Clock::TimerId &id);

    QPointer<QNetworkReply> reply_;
    const bool uploadsBody_;
    const TransferLimits limits_;
    CancelToken token_;
    CancelToken::Subscription cancelSubscription_;
    Clock *clock_;

    Clock::TimerId connectTimer_ = 0;
    Clock::TimerId sendTimer_ = 0;
    Clock::TimerId receiveTimer_ = 0;

    bool connected_ = false;
    bool sent_ = false;
    bool headersReady_ = false;
    bool finished_ = false;
    bool closed_ = false;
    std::optional<TransferFailure> failure_;

    int statusCode_ = 0;
    QByteArray reasonPhrase_;
    HttpHeaders headers_;
    QUrl url_;
    std::deque<QByteArray> chunks_;

    std::coroutine_handle<> waiter_;
};

} // namespace movra::platform::detail

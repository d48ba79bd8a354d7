#pragma once

#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QNetworkReply>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace movra::platform {

// What went wrong with an exchange.
enum class HttpErrorKind {
    connectTimeout, // no connection within the connect limit
    sendTimeout,    // the request body stalled longer than the send limit
    receiveTimeout, // the response stalled longer than the receive limit
    badResponse,    // an answer whose status the client does not accept
    cancelled,      // the request's CancelToken was cancelled, or the client went away
    connectionError,// refused, reset, host not found and other socket failures
    unknown,        // everything else (TLS failures, protocol errors, bad addresses)
};

const char *httpErrorKindName(HttpErrorKind kind);

// The one error type of the HTTP client. Cancellation is an HttpError of
// kind cancelled, not a CancelledError: isCancellation() accepts both.
class HttpError : public std::runtime_error
{
public:
    HttpError(HttpErrorKind kind, HttpRequest request, QString message,
              std::optional<HttpResponse> response = std::nullopt,
              QNetworkReply::NetworkError networkError = QNetworkReply::NoError);

    HttpErrorKind kind() const { return kind_; }
    const HttpRequest &request() const { return request_; }
    HttpRequest &request() { return request_; }
    // Present for badResponse, and for failures after the status line arrived.
    const std::optional<HttpResponse> &response() const { return response_; }
    std::optional<HttpResponse> &response() { return response_; }
    const QString &message() const { return message_; }
    // Qt's own code for transport failures (e.g. SslHandshakeFailedError);
    // NoError when the failure did not come from the network layer.
    QNetworkReply::NetworkError networkError() const { return networkError_; }

private:
    HttpErrorKind kind_;
    HttpRequest request_;
    QString message_;
    std::optional<HttpResponse> response_;
    QNetworkReply::NetworkError networkError_;
};

// True for an HttpError of kind cancelled and for the async layer's CancelledError.
bool isCancellation(const std::exception_ptr &error);

} // namespace movra::platform

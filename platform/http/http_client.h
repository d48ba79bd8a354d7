#pragma once

#include "platform/http/http_client_options.h"
#include "platform/http/http_error.h"
#include "platform/http/http_interceptor.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"
#include "platform/http/http_stream.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace movra::platform {

// A small HTTP client over its own QNetworkAccessManager: a chain of
// interceptors (see HttpInterceptor), time limits, cancel tokens,
// multipart bodies and streamed responses. Create and use it on the UI
// thread; nothing blocks.
//
// Destroying the client ends its requests in flight, and closes the streams
// it handed out, with an HttpError of kind cancelled.
class HttpClient
{
public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    const HttpClientOptions &options() const;

    // Interceptors run in the order they were added.
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    const std::vector<std::shared_ptr<HttpInterceptor>> &interceptors() const;

    // Sends the request through the interceptors and the network. The
    // client's default headers are merged in first (the request's own win)
    // and its base URL is set when the request has none. Throws HttpError;
    // see HttpInterceptor for exceptions of other types. A query value that
    // is not a JSON scalar is a programming error: std::invalid_argument.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    QCoro::Task<HttpResponse> get(QString path, QueryParams query = {});
    QCoro::Task<HttpResponse> post(QString path, HttpBody body = {});

    QNetworkAccessManager *networkAccessManager() const;

private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

} // namespace movra::platform

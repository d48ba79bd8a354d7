#pragma once

#include "platform/http/http_request.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>

#include <memory>
#include <optional>

namespace movra::platform {

namespace detail {
class HttpTransfer;
}

// The body of a streamed response, chunk by chunk in the order received.
// Closing it (or dropping the last reference) aborts the reply.
class HttpStream
{
public:
    HttpStream(std::shared_ptr<detail::HttpTransfer> transfer, HttpRequest request,
               std::shared_ptr<void> keepAlive);
    ~HttpStream();
    HttpStream(const HttpStream &) = delete;
    HttpStream &operator=(const HttpStream &) = delete;

    // The next chunk; nothing at the end of the body or once closed.
    // Throws HttpError on a transport failure, a receive timeout or a
    // cancellation through the request's CancelToken; these errors come
    // after the interceptor chain has finished and do not pass through it.
    // One call at a time.
    QCoro::Task<std::optional<QByteArray>> next();

    // Reads the rest of the body into one array.
    QCoro::Task<QByteArray> readAll();

    // Stops reading and aborts the reply; later next() calls give nothing.
    void close();

    bool isAtEnd() const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace movra::platform

#pragma once

#include "platform/async/clock.h"
#include "platform/http/http_headers.h"
#include "platform/http/http_request.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace movra::platform {

struct HttpClientOptions
{
    // Relative request paths are resolved against it (RFC 3986: keep the
    // trailing "/" so that "user/login" lands below it).
    QUrl baseUrl;
    // Sent with every request; a request's own header of the same name wins.
    HttpHeaders headers;
    // Time limits on the process Clock; none means no limit.
    // connect: until the connection is up (for https, until the TLS
    //   handshake is done; Qt has no connect timeout of its own, so the
    //   first sign of life of the reply ends it).
    // send: longest pause in the upload of a request body.
    // receive: longest pause in the response (headers, then between body
    //   chunks) once the request is out.
    std::optional<Millis> connectTimeout;
    std::optional<Millis> sendTimeout;
    std::optional<Millis> receiveTimeout;
    ResponseType responseType = ResponseType::bytes;
    // Which status codes are accepted; by default 200 to 299. Others end
    // with an HttpError of kind badResponse carrying the response.
    std::function<bool(int status)> validateStatus;
};

} // namespace movra::platform

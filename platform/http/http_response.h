#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/http_request.h"
#include "platform/json/json.h"

#include <QByteArray>
#include <QUrl>

#include <memory>
#include <optional>

namespace movra::platform {

class HttpStream;

// One response as interceptors and callers see it.
struct HttpResponse
{
    // The request as it finally went out (after the request interceptors).
    HttpRequest request;
    // The address that answered, after redirects.
    QUrl url;
    int statusCode = 0;
    QByteArray reasonPhrase;
    HttpHeaders headers;
    // The whole body (response type bytes). Empty for streamed responses.
    QByteArray body;
    // A decoded form of the body that response interceptors may set (for
    // example the JSON value of a text body); the client itself leaves it empty.
    std::optional<Json> data;
    // The body, chunk by chunk (response type stream).
    std::shared_ptr<HttpStream> stream;
};

} // namespace movra::platform

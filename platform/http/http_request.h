#pragma once

#include "platform/async/cancel_token.h"
#include "platform/http/http_headers.h"
#include "platform/http/multipart_form.h"
#include "platform/http/query_encoding.h"
#include "platform/json/json.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>
#include <variant>

namespace movra::platform {

// How a response body reaches the caller: read whole into
// HttpResponse::body, or handed over chunk by chunk through HttpResponse::stream.
enum class ResponseType { bytes, stream };

// Raw bytes with their content type.
struct RawBody
{
    QByteArray bytes;
    QByteArray contentType; // empty: the request's Content-Type header, else application/octet-stream
    bool operator==(const RawBody &) const = default;
};

// No body, a JSON value (sent as compact UTF-8 JSON), raw bytes, or a
// multipart form.
using HttpBody = std::variant<std::monostate, Json, RawBody, MultipartForm>;

// One request as interceptors see and change it.
struct HttpRequest
{
    QByteArray method = "GET";
    // A path resolved against baseUrl, or an absolute http(s) URL used as it is.
    QString path;
    // Filled in from the client's options when the request is sent.
    QUrl baseUrl;
    // Appended to any query the path already has, in order.
    QueryParams query;
    // When set, used as the query string exactly as given instead of `query`.
    std::optional<QByteArray> encodedQuery;
    HttpHeaders headers;
    HttpBody body;
    // Free for interceptors to pass values along one exchange.
    QVariantMap extra;
    CancelToken cancelToken;
    // Overrides the client's response type for this request.
    std::optional<ResponseType> responseType;

    // The full address: path resolved against baseUrl, then the query.
    // Throws std::invalid_argument for a query value that is not a scalar.
    QUrl url() const;

    const Json *jsonBody() const { return std::get_if<Json>(&body); }
    Json *jsonBody() { return std::get_if<Json>(&body); }
    const MultipartForm *multipartBody() const { return std::get_if<MultipartForm>(&body); }
    MultipartForm *multipartBody() { return std::get_if<MultipartForm>(&body); }
    bool hasBody() const { return !std::holds_alternative<std::monostate>(body); }
};

} // namespace movra::platform

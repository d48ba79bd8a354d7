#include "platform/http/http_error.h"

#include "platform/async/cancel_token.h"

namespace movra::platform {

namespace {

std::string describe(HttpErrorKind kind, const QString &message)
{
    std::string text = httpErrorKindName(kind);
    if (!message.isEmpty())
        text += ": " + message.toStdString();
    return text;
}

} // namespace

const char *httpErrorKindName(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::connectTimeout: return "connectTimeout";
    case HttpErrorKind::sendTimeout: return "sendTimeout";
    case HttpErrorKind::receiveTimeout: return "receiveTimeout";
    case HttpErrorKind::badResponse: return "badResponse";
    case HttpErrorKind::cancelled: return "cancelled";
    case HttpErrorKind::connectionError: return "connectionError";
    case HttpErrorKind::unknown: return "unknown";
    }
    return "unknown";
}

HttpError::HttpError(HttpErrorKind kind, HttpRequest request, QString message,
                     std::optional<HttpResponse> response, QNetworkReply::NetworkError networkError)
    : std::runtime_error(describe(kind, message))
    , kind_(kind)
    , request_(std::move(request))
    , message_(std::move(message))
    , response_(std::move(response))
    , networkError_(networkError)
{
}

bool isCancellation(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &e) {
        return e.kind() == HttpErrorKind::cancelled;
    } catch (const CancelledError &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace movra::platform

/*
 * Decides what the user is told about a failure and remembers, on the error itself, whether that
 * has happened. The mark is an entry in the extra values of the failed request, written by one
 * function and read by the others. The exception_ptr overloads unwrap the pointer and pass the
 * exception to the std::exception versions, so both forms give the same answer.
 */
#include "core/network/network_error_texts.h"

#include "core/network/response_error.h"
#include "platform/http/http_error.h"

namespace movra::core {

using platform::HttpError;
using platform::HttpErrorKind;

namespace {

const QString kNotifiedKey = QStringLiteral("notifiedNetworkErrors");

// Rethrows to reach the exception behind the pointer. A null pointer, or something thrown that is
// not a std::exception, gives the fallback. The result is returned by value, so it does not depend
// on the exception after the catch ends.
template <class F>
auto withException(const std::exception_ptr &error, F &&onException, decltype(onException(std::exception())) fallback)
{
    if (!error)
        return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return onException(exception);
    } catch (...) {
        return fallback;
    }
}

} // namespace

void markNetworkErrorNotified(HttpError &error)
{
    error.request().extra.insert(kNotifiedKey, true);
}

bool wasNetworkErrorNotified(const std::exception &error)
{
    const auto *http = dynamic_cast<const HttpError *>(&error);
    // A missing entry reads as an invalid QVariant, whose toBool is false.
    return http && http->request().extra.value(kNotifiedKey).toBool();
}

bool wasNetworkErrorNotified(const std::exception_ptr &error)
{
    return withException(
        error, [](const std::exception &e) { return wasNetworkErrorNotified(e); }, false);
}

QString userFacingErrorMessage(const std::exception &error)
{
    if (dynamic_cast<const HttpError *>(&error))
        return QStringLiteral("网络异常");
    if (const auto *response = dynamic_cast<const ResponseError *>(&error); response && !response->msg().isEmpty())
        return response->msg();
    return QStringLiteral("加载失败");
}

QString userFacingErrorMessage(const std::exception_ptr &error)
{
    return withException(
        error, [](const std::exception &e) { return userFacingErrorMessage(e); }, QStringLiteral("加载失败"));
}

bool isReportedTransportFailure(const HttpError &error)
{
    switch (error.kind()) {
    case HttpErrorKind::connectionError:
        return true;
    case HttpErrorKind::unknown:
        // Qt reports socket failures it has no code for as unknown network
        // errors (already a connection error); TLS handshake failures come as
        // their own code.
        return error.networkError() == QNetworkReply::SslHandshakeFailedError;
    default:
        return false;
    }
}

} // namespace movra::core

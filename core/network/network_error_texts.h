#pragma once

#include <QString>

#include <exception>

namespace movra::platform {
class HttpError;
}

namespace movra::core {

// The transport toast of the API client.
inline constexpr const char *kNetworkErrorToast = "网络异常，请检查您的网络";

// Marks an HTTP client error as already told to the user. The mark travels
// with the error object (and its copies) and goes with it.
void markNetworkErrorNotified(platform::HttpError &error);

// True only for an HTTP client error that carries the mark.
bool wasNetworkErrorNotified(const std::exception &error);
bool wasNetworkErrorNotified(const std::exception_ptr &error);

// The short text a feature shows for a failure: "网络异常" for every HTTP
// client error, the envelope's "msg" for a ResponseError ("加载失败" when it
// is empty), "加载失败" for anything else.
QString userFacingErrorMessage(const std::exception &error);
QString userFacingErrorMessage(const std::exception_ptr &error);

// Whether the API client toasts this transport failure: connection errors,
// and unclassified failures that came from the socket or the TLS handshake.
// Time limits, rejected statuses and cancellations stay quiet.
bool isReportedTransportFailure(const platform::HttpError &error);

} // namespace movra::core

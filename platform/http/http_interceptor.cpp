/*
 * Default hooks that let the request, response or error pass unchanged, so an interceptor
 * overrides just the hooks it needs.
 */
#include "platform/http/http_interceptor.h"

namespace movra::platform {

QCoro::Task<std::optional<HttpResponse>> HttpInterceptor::onRequest(HttpRequest &)
{
    co_return std::nullopt;
}

QCoro::Task<void> HttpInterceptor::onResponse(HttpResponse &)
{
    co_return;
}

QCoro::Task<std::optional<HttpResponse>> HttpInterceptor::onError(HttpError &)
{
    co_return std::nullopt;
}

} // namespace movra::platform

#pragma once

#include "platform/http/http_error.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::platform {

// A step of the client's chain. Each hook may co_await; the client awaits
// it before it goes on, and the referenced object stays alive until then.
//
// - onRequest runs in the order the interceptors were added, before the
//   request leaves. It may change the request, reject it by throwing, or
//   resolve it by returning a response: the rest of the chain (later request
//   interceptors, the network, the response interceptors) is then skipped
//   and the caller gets that response.
// - onResponse runs in order on an accepted response and may change or
//   replace it. Throwing an HttpError sends it down the error chain.
// - onError runs in order on every HttpError (transport failures, time
//   limits, cancellation, rejected status, errors thrown by the other
//   hooks). It may change the error, return a response (the caller gets it,
//   later error interceptors are skipped), or throw: another HttpError
//   replaces the error for the interceptors that follow.
//
// An exception of any other type thrown by a hook ends the chain at once
// and reaches the caller unchanged (nothing is sent when it comes from
// onRequest); only the async layer's CancelledError is turned into an
// HttpError of kind cancelled.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor() = default;

    virtual QCoro::Task<std::optional<HttpResponse>> onRequest(HttpRequest &request);
    virtual QCoro::Task<void> onResponse(HttpResponse &response);
    virtual QCoro::Task<std::optional<HttpResponse>> onError(HttpError &error);
};

} // namespace movra::platform

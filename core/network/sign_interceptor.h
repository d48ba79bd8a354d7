#pragma once

#include "core/network/login_expiry_coordinator.h"
#include "core/network/request_signer.h"
#include "platform/http/http_interceptor.h"

#include <memory>

namespace movra::core {

// The API client's own step: signs every request before it leaves; on a
// response, decodes the envelope (on a worker), ends the login on code 444
// (through the coordinator, before the caller gets the response) and
// decrypts the payload of code 200; on a transport failure toasts
// "网络异常，请检查您的网络" once and marks the error. Responses and errors
// always pass on to the caller.
class SignInterceptor : public platform::HttpInterceptor
{
public:
    SignInterceptor(RequestSigner signer, std::shared_ptr<LoginExpiryCoordinator> expiry);

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override;
    QCoro::Task<void> onResponse(platform::HttpResponse &response) override;
    QCoro::Task<std::optional<platform::HttpResponse>> onError(platform::HttpError &error) override;

private:
    RequestSigner signer_;
    std::shared_ptr<LoginExpiryCoordinator> expiry_;
};

} // namespace movra::core

/*
 * Assembles the application's HTTP clients and unwraps their replies. Each factory fills its own
 * options, creates the client and then adds the interceptors it needs, so the clients share no
 * limits or signing state. Only the API client signs requests and handles login expiry.
 */
#include "core/network/api_http_clients.h"

#include "core/network/http_log_interceptor.h"
#include "core/network/login_expiry_coordinator.h"
#include "core/network/sign_interceptor.h"

namespace movra::core {

using platform::HttpClient;
using platform::HttpClientOptions;
using platform::Millis;

std::shared_ptr<HttpClient> ApiHttpClients::makeApiClient(ApiClientConfig config)
{
    HttpClientOptions options;
    options.baseUrl = config.baseUrl;
    options.headers.set("Content-Type", "application/json");
    options.connectTimeout = Millis(15'000);
    options.receiveTimeout = Millis(15'000);
    auto client = std::make_shared<HttpClient>(std::move(options));
    // The coordinator and the signer work on the same credentials object, so the pointer is copied
    // to both; the other settings have one user and are moved.
    auto expiry = std::make_shared<LoginExpiryCoordinator>(config.credentials, std::move(config.expiryHooks));
    RequestSigner signer(config.credentials, std::move(config.deviceInfo), std::move(config.signConstant));
    // Added first: swapping the two additions would put the logger ahead of the signing step.
    client->addInterceptor(std::make_shared<SignInterceptor>(std::move(signer), std::move(expiry)));
    if (config.httpLogging)
        client->addInterceptor(std::make_shared<HttpLogInterceptor>(HttpLogInterceptor::Options{}));
    return client;
}

std::shared_ptr<HttpClient> ApiHttpClients::makeAiClient(bool httpLogging)
{
    HttpClientOptions options;
    options.sendTimeout = Millis(60'000);
    options.receiveTimeout = Millis(60'000);
    auto client = std::make_shared<HttpClient>(std::move(options));
    if (httpLogging) {
        // AI requests carry pupils' photos and recordings, their answers
        // what the pupil wrote: neither body is logged.
        HttpLogInterceptor::Options logOptions;
        logOptions.logRequestBody = false;
        logOptions.logResponseBody = false;
        client->addInterceptor(std::make_shared<HttpLogInterceptor>(logOptions));
    }
    return client;
}

std::shared_ptr<HttpClient> ApiHttpClients::makePdfDownloadClient()
{
    HttpClientOptions options;
    options.receiveTimeout = Millis(60'000);
    return std::make_shared<HttpClient>(std::move(options));
}

platform::Json ApiHttpClients::envelopeOf(const platform::HttpResponse &response)
{
    if (response.data)
        return *response.data;
    // This wraps the raw text as a JSON string and does not parse it, so is_object() is false and
    // the envelope readers take their type-error path.
    return platform::Json(response.body.toStdString());
}

} // namespace movra::core

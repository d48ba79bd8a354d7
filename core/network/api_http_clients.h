#pragma once

#include "core/network/api_credentials.h"
#include "core/network/login_expiry_hooks.h"
#include "core/network/request_signer.h"
#include "platform/http/http_client.h"

#include <QUrl>

#include <memory>

namespace movra::core {

// What the API client is built from.
struct ApiClientConfig
{
    // The API base address, ending in "/".
    QUrl baseUrl;
    std::shared_ptr<ApiCredentials> credentials;
    LoginExpiryHooks expiryHooks;
    // Empty: AppDeviceInfoService::requestDeviceInfo.
    RequestSigner::DeviceInfoSource deviceInfo;
    // Empty: the build's signing constant.
    QByteArray signConstant;
    // Appends the HTTP logger after the signing step (develop builds).
    bool httpLogging = false;
};

// The three HTTP clients of the application.
class ApiHttpClients
{
public:
    ApiHttpClients() = delete;

    // The API client: connect and receive limits of 15 s, "Content-Type:
    // application/json", then SignInterceptor and (when asked) the logger.
    static std::shared_ptr<platform::HttpClient> makeApiClient(ApiClientConfig config);
    // Absolute URLs; send and receive limits of 60 s; the logger without
    // response bodies when asked.
    static std::shared_ptr<platform::HttpClient> makeAiClient(bool httpLogging);
    // Receive limit of 60 s, nothing else.
    static std::shared_ptr<platform::HttpClient> makePdfDownloadClient();

    // The envelope map of an API response, for the envelope readers: the
    // decoded body (response.data); a body that did not decode to an object
    // is handed over as a JSON text, which every reader rejects with a type
    // error.
    static platform::Json envelopeOf(const platform::HttpResponse &response);
};

} // namespace movra::core

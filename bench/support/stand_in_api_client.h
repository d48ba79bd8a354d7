#pragma once

// The API client a benchmark's container uses against the in-process
// stand-in: the signed-in pupil's credentials, a desktop device, and an
// expiry that only signs out.

#include "core/auth/auth_session.h"
#include "core/network/api_http_clients.h"
#include "core/user/user_storage_credentials.h"
#include "platform/state/container.h"

#include <QUrl>

#include <memory>
#include <string>

namespace movra::bench {

inline std::shared_ptr<platform::HttpClient> standInApiClient(platform::Container &container,
                                                              const std::string &baseUrl)
{
    core::ApiClientConfig config;
    config.baseUrl = QUrl(QString::fromStdString(baseUrl));
    config.credentials = std::make_shared<core::UserStorageCredentials>();
    config.expiryHooks = core::AuthSession::expiryHooks(container, [](const QString &) {});
    config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
        co_return core::AppRequestDeviceInfo{.phoneType = 3, .version = "8.0.5", .deviceId = "", .brand = std::nullopt};
    };
    return core::ApiHttpClients::makeApiClient(std::move(config));
}

} // namespace movra::bench

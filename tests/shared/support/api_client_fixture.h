#pragma once

// The application's API client (signing, envelope decoding) pointed at a
// loopback server, with a fake login and fixed device values.

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"

#include <memory>

namespace movra::test {

class NoLoginCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return {}; }
    std::optional<QString> domainIdOrNull() const override { return std::nullopt; }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

inline std::shared_ptr<platform::HttpClient> makeTestApiClient(const QString &baseUrl)
{
    core::ApiClientConfig config;
    config.baseUrl = QUrl(baseUrl);
    config.credentials = std::make_shared<NoLoginCredentials>();
    config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
        co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
    };
    return core::ApiHttpClients::makeApiClient(std::move(config));
}

} // namespace movra::test

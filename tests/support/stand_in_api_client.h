/*
 * Builds the application's own API client against a local server, so tests go through the same
 * client setup with fixed answers for identity and device. The credentials object supplies the
 * token and domain id, and a coroutine supplies the device details.
 */
#pragma once

// A signed API client to an in-process stand-in, logged in with a token.

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <memory>

namespace movra::test {

class StandInTokenCredentials : public core::ApiCredentials
{
public:
    explicit StandInTokenCredentials(QString token) : token_(std::move(token)) {}
    QString token() const override { return token_; }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    // Does nothing, so the token stays the same even after the client asks to clear it.
    QCoro::Task<void> clearCredentials() override { co_return; }

private:
    QString token_;
};

inline std::shared_ptr<platform::HttpClient> standInApiClient(const tools::StandInServer &server,
                                                              const QString &token = QStringLiteral("token-lily"))
{
    core::ApiClientConfig config;
    // The address is copied here once, so the server must already have its final base URL.
    config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
    config.credentials = std::make_shared<StandInTokenCredentials>(token);
    config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
        co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
    };
    return core::ApiHttpClients::makeApiClient(std::move(config));
}

} // namespace movra::test

#pragma once

// The in-process stand-in and real API clients on it, one per token, with
// the domain id the signer adds to every request; the store's and the my
// area's stand-in tests share it.

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

#include <memory>

namespace movra::features::store::test_support {

class TokenCredentials : public core::ApiCredentials
{
public:
    explicit TokenCredentials(QString token) : token_(std::move(token)) {}
    QString token() const override { return token_; }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }

private:
    QString token_;
};

class StoreStandInEnv : public ::testing::Test
{
protected:
    StoreStandInEnv() { server.start(); }
    ~StoreStandInEnv() override { server.stop(); }

    // A signed API client that sends this token.
    std::shared_ptr<platform::HttpClient> clientWithToken(const QString &token)
    {
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<TokenCredentials>(token);
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        return core::ApiHttpClients::makeApiClient(std::move(config));
    }

    // The body the stand-in last received on that path.
    platform::Json lastBodyOf(const std::string &path) const
    {
        const auto calls = server.calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->path == path)
                return platform::Json::parse(it->body.empty() ? std::string("null") : it->body);
        }
        ADD_FAILURE() << "no call of " << path;
        return nullptr;
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
};

} // namespace movra::features::store::test_support

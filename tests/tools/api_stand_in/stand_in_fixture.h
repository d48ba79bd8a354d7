/*
 * Starts a local HTTP server for each test and pairs it with an API client that uses the
 * application's own login, storage and expiry parts. The constructor starts the server, api()
 * builds the client against its address on first use, and rule() changes what the server answers
 * from then on. The destructor drops the client before it stops the server. Toasts are shared by
 * the whole process, so they are reset at both ends.
 */
#pragma once

// The application's API client against an in-process stand-in, with the
// real login state, stores and sign-out sequence behind it.

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_session.h"
#include "core/network/api_http_clients.h"
#include "core/toast/app_toast.h"
#include "core/user/user_notifier.h"
#include "core/user/user_storage_credentials.h"
#include "tests/core/user/user_test_env.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

namespace movra::test {

inline core::AppRequestDeviceInfo fakeDeviceInfo()
{
    return {.phoneType = 3, .version = "8.0.5", .deviceId = "", .brand = std::nullopt};
}

class StandInTest : public ::testing::Test
{
protected:
    explicit StandInTest(tools::StandInOptions options = {})
    {
        // Replaces any data folder a derived test put into its options; the other options pass
        // through unchanged.
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
        core::AppToast::resetForTests();
    }
    ~StandInTest() override
    {
        client.reset();
        server->stop();
        core::AppToast::resetForTests();
    }

    std::shared_ptr<platform::HttpClient> makeClient(const QString &baseUrl, QByteArray constant = {})
    {
        core::ApiClientConfig config;
        config.baseUrl = QUrl(baseUrl);
        config.credentials = std::make_shared<core::UserStorageCredentials>();
        // The callback appends to this fixture's locations, so a client must not outlive the
        // fixture.
        config.expiryHooks = core::AuthSession::expiryHooks(
            container, [this](const QString &location) { locations.append(location); });
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> { co_return fakeDeviceInfo(); };
        config.signConstant = std::move(constant);
        return core::ApiHttpClients::makeApiClient(std::move(config));
    }
    platform::HttpClient &api()
    {
        // A client set beforehand is kept, which is how a test points api() at a server other than
        // the fixture's own.
        if (!client)
            client = makeClient(QString::fromStdString(server->baseUrl()));
        return *client;
    }

    void login(const QString &domainId, const QString &token)
    {
        await(core::AuthSession::login(container, core::UserInfo{.nickName = "Lily"}, domainId, token));
    }
    void rule(const platform::Json &json) { server->setRule(tools::StandInRule::fromJson(json)); }

    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }

    SessionStores stores;
    platform::Container container;
    std::unique_ptr<tools::StandInServer> server;
    std::shared_ptr<platform::HttpClient> client;
    QStringList locations;
};

} // namespace movra::test

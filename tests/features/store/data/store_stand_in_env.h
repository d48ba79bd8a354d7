#pragma once

// The in-process stand-in with the last body it received on a path; the
// store's and the my area's stand-in tests share it. Clients come from
// tests/support/stand_in_api_client.h (domain id "sd-1001").

#include "tests/support/stand_in_api_client.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

namespace movra::features::store::test_support {

class StoreStandInEnv : public ::testing::Test
{
protected:
    StoreStandInEnv() { server.start(); }
    ~StoreStandInEnv() override { server.stop(); }

    std::shared_ptr<platform::HttpClient> clientWithToken(const QString &token)
    {
        return test::standInApiClient(server, token);
    }

    // The body the stand-in last received on that path (null for none).
    platform::Json lastBodyOf(const std::string &path) const
    {
        const auto calls = server.calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->path == path)
                return it->body.empty() ? platform::Json() : platform::Json::parse(it->body);
        }
        ADD_FAILURE() << "no call of " << path;
        return nullptr;
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
};

} // namespace movra::features::store::test_support

/*
 * Sends calls through the permission plug-in's channel and checks its fixed desktop answers:
 * permissions are granted, services enabled, and there is neither a rationale nor a settings page
 * to show.
 */
#include "plugins/permission_handler_plugin.h"

#include "tests/plugins/plugin_test_support.h"

namespace movra::plugins {
namespace {

using platform::Json;
using test::callChannel;

TEST(PermissionHandlerPluginTest, GrantsEverythingOnTheDesktop)
{
    platform::LocalMessenger messenger;
    PermissionHandlerPlugin plugin(messenger);
    // Each row is a method, its arguments and the expected value. A request answers with an object
    // keyed by permission name, so an empty list gives an empty object, not null or an error.
    const std::vector<std::tuple<std::string, Json, Json>> cases = {
        {"checkPermissionStatus", {{"permission", "microphone"}}, "granted"},
        {"checkServiceStatus", {{"permission", "microphone"}}, "enabled"},
        {"shouldShowRequestPermissionRationale", {{"permission", "camera"}}, false},
        {"openAppSettings", nullptr, false},
        {"requestPermissions", {{"permissions", {"microphone", "photos"}}}, {{"microphone", "granted"}, {"photos", "granted"}}},
        {"requestPermissions", {{"permissions", Json::array()}}, Json::object()},
    };
    for (const auto &[method, args, expected] : cases)
        EXPECT_EQ(callChannel(messenger, PermissionHandlerPlugin::kChannel, method, args).value(), expected) << method;

    // A permission that is a number instead of a name gets the request refused.
    EXPECT_EQ(test::errorCode(callChannel(messenger, PermissionHandlerPlugin::kChannel, "requestPermissions",
                                          {{"permissions", {1}}})),
              "bad-args");
    EXPECT_TRUE(callChannel(messenger, PermissionHandlerPlugin::kChannel, "unknown").isNotImplemented());
}

} // namespace
} // namespace movra::plugins

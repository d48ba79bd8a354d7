/*
 * Registers the native plugins with a registry over an in-process messenger, then calls each one
 * on its own channel to prove that a handler is there and answers.
 */
#include "runner/native_plugins.h"

#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"
#include "platform/engine_host/standard_plugin_registry.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <optional>

namespace movra::runner {
namespace {

TEST(NativePlugins, RegistersTheTwelvePluginsInOrderEachOnItsChannel)
{
    platform::LocalMessenger messenger;
    QQmlEngine engine;
    QQuickWindow view;
    // Declared last, so the registry is destroyed before the messenger, engine and view it was
    // given.
    platform::StandardPluginRegistry registry(messenger, engine, view);
    registerNativePlugins(registry);

    const std::vector<std::string> order = {
        "background_audio_service", "desktop_web_view_window", "file_selector", "in_app_web_view",
        "secure_storage",           "audio_playback",          "media_video_libraries", "video_output",
        "permission_handler",       "audio_recorder",          "share",          "url_launcher"};
    // Comparing whole lists makes a missing, extra or swapped plugin fail.
    EXPECT_EQ(registry.pluginNames(), order);

    // Those whose subsystem comes later answer "not implemented" for now.
    for (const std::string &name : order) {
        ASSERT_TRUE(messenger.hasHandler("movra/" + name)) << name;
        std::optional<platform::MethodResponse> response;
        platform::MethodChannel(messenger, "movra/" + name)
            .invoke("noSuchMethod", nullptr, [&](platform::MethodResponse r) { response = std::move(r); });
        // The answer must have come during invoke; a missing one stops the test before the
        // optional is read.
        ASSERT_TRUE(response) << name;
        EXPECT_TRUE(response->isNotImplemented()) << name;
    }
}

} // namespace
} // namespace movra::runner

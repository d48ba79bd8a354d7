/*
 * Checks ownership and timing around a QML engine: the registry keeps one registrar per plugin
 * name and destroys the plugins in reverse order, and the host runs callbacks once the first frame
 * has been announced. The fixture's messenger, engine and view are shared by both and outlive
 * them, since the tests create registry and host as locals, the registry first because the host
 * takes it.
 */
#include "platform/channels/local_messenger.h"
#include "platform/engine_host/local_engine_host.h"
#include "platform/engine_host/standard_plugin_registry.h"

#include "tests/support/test_support.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace movra::platform {
namespace {

// Records its own destruction into a shared log.
class LoggingPlugin final : public Plugin
{
public:
    LoggingPlugin(std::string name, std::vector<std::string> &log) : name_(std::move(name)), log_(log) {}
    ~LoggingPlugin() override { log_.push_back(name_); }

private:
    std::string name_;
    // A reference, so the log has to outlive the plugins; the test declares it outside the block
    // that destroys the registry.
    std::vector<std::string> &log_;
};

class EngineHostTest : public ::testing::Test
{
protected:
    LocalMessenger messenger;
    QQmlEngine engine;
    QQuickWindow view;
};

TEST_F(EngineHostTest, RegistrarsAreOnePerNameInRegistrationOrder)
{
    std::vector<std::string> destroyed;
    {
        StandardPluginRegistry registry(messenger, engine, view);
        // The reference is held while a second name is registered. The address check below fails
        // if the registrar moved or if asking again made a new one.
        PluginRegistrar &share = registry.registrarFor("share");
        share.addPlugin(std::make_unique<LoggingPlugin>("share", destroyed));
        registry.registrarFor("url_launcher").addPlugin(std::make_unique<LoggingPlugin>("url_launcher", destroyed));

        EXPECT_EQ(&registry.registrarFor("share"), &share);
        EXPECT_EQ(share.pluginName(), "share");
        EXPECT_EQ(&share.messenger(), &messenger);
        EXPECT_EQ(&share.view(), &view);
        EXPECT_EQ(registry.pluginNames(), (std::vector<std::string>{"share", "url_launcher"}));
        EXPECT_TRUE(registry.hasPlugin("url_launcher"));
        EXPECT_FALSE(registry.hasPlugin("video_output"));
    }
    // Last registered goes first.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"url_launcher", "share"}));
}

TEST_F(EngineHostTest, FirstFrameCallbacksRunOnceAndLateOnesOnALaterTurn)
{
    StandardPluginRegistry registry(messenger, engine, view);
    LocalEngineHost host(engine, view, messenger, registry, {"--a", "你好"});
    EXPECT_EQ(host.arguments(), (std::vector<std::string>{"--a", "你好"}));

    int early = 0;
    host.whenFirstFrameDrawn([&] { ++early; });
    EXPECT_FALSE(host.firstFrameDrawn());
    host.notifyFirstFrameDrawn();
    // The repeated notice must not run the callback again, so `early` stays at 1.
    host.notifyFirstFrameDrawn();
    EXPECT_TRUE(host.firstFrameDrawn());
    EXPECT_EQ(early, 1);

    int late = 0;
    // The frame is already drawn, yet the callback must not run inside this call, where the caller
    // may not expect it.
    host.whenFirstFrameDrawn([&] { ++late; });
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(test::runUntil([&] { return late == 1; }));
}

TEST_F(EngineHostTest, ALateCallbackIsDroppedWhenTheHostGoesFirst)
{
    StandardPluginRegistry registry(messenger, engine, view);
    // Declared outside the host's block so that the captured reference is still valid if the
    // callback should run after all.
    int late = 0;
    {
        LocalEngineHost host(engine, view, messenger, registry);
        host.notifyFirstFrameDrawn();
        host.whenFirstFrameDrawn([&] { ++late; });
    }
    test::processPending(); // the late callback was posted: it would run here
    EXPECT_EQ(late, 0);
}

} // namespace
} // namespace movra::platform

#pragma once

// The runner's main window: starts the engine for the project, registers
// the native plug-ins, puts the engine's view into the client area, lays the
// native splash over it, answers the splash channel, hides the splash by
// itself after 30 seconds, and shows the window once the engine has drawn
// its first frame.

#include "runner/engine_project.h"
#include "runner/engine_view_controller.h"
#include "runner/splash_pictures.h"
#include "runner/top_level_window.h"

#include "platform/async/clock.h"

#include <functional>
#include <memory>

namespace movra::platform {
class MethodChannel;
class PluginRegistry;
} // namespace movra::platform

namespace movra::runner {

class SplashView;

class EngineHostWindow : public TopLevelWindow
{
public:
    static constexpr platform::Millis kSplashTimeout{30000};

    // Makes the engine view controller for a client area of the given size.
    using ControllerFactory = std::function<std::unique_ptr<EngineViewController>(QSize, const EngineProject &)>;
    // Registers the native plug-ins with the engine's registry.
    using PluginRegistration = std::function<void(platform::PluginRegistry &)>;

    EngineHostWindow(EngineProject project, ControllerFactory createController, PluginRegistration registerPlugins,
                     QString splashPictureFolder = QString::fromLatin1(SplashPictures::kResourceFolder));
    ~EngineHostWindow() override;

    EngineViewController *controller() const { return controller_.get(); }
    SplashView *splash() const { return splash_.get(); }
    bool splashTimerRunning() const { return splashTimer_ != 0; }

protected:
    bool onCreated() override;
    void onDestroyed() override;
    bool handleMessage(QEvent &event) override;

private:
    void hideSplash();
    void stopSplashTimer();

    EngineProject project_;
    ControllerFactory createController_;
    PluginRegistration registerPlugins_;
    QString splashPictureFolder_;
    std::unique_ptr<EngineViewController> controller_;
    std::unique_ptr<SplashView> splash_;
    std::unique_ptr<platform::MethodChannel> splashChannel_;
    platform::Clock::TimerId splashTimer_ = 0;
};

} // namespace movra::runner

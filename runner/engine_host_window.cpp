#include "runner/engine_host_window.h"

#include "runner/heap_rules.h"
#include "runner/splash_view.h"
#include "runner/test_log.h"

#include "platform/channels/method_channel.h"
#include "platform/engine_host/engine_host.h"

#include <QEvent>
#include <QQuickWindow>

namespace movra::runner {

EngineHostWindow::EngineHostWindow(EngineProject project, ControllerFactory createController,
                                   PluginRegistration registerPlugins, QString splashPictureFolder)
    : project_(std::move(project)), createController_(std::move(createController)),
      registerPlugins_(std::move(registerPlugins)), splashPictureFolder_(std::move(splashPictureFolder))
{
}

EngineHostWindow::~EngineHostWindow()
{
    stopSplashTimer();
    splashChannel_.reset();
    splash_.reset();
    controller_.reset();
}

bool EngineHostWindow::onCreated()
{
    if (!TopLevelWindow::onCreated())
        return false;

    qCDebug(lcStartup, "window made");
    controller_ = createController_ ? createController_(clientArea().size(), project_) : nullptr;
    if (!controller_ || !controller_->engine() || !controller_->view())
        return false;

    if (registerPlugins_)
        registerPlugins_(controller_->plugins());
    setContent(controller_->view());

    splash_ = std::make_unique<SplashView>(splashPictureFolder_);

    splashChannel_ = std::make_unique<platform::MethodChannel>(controller_->messenger(), platform::kSplashChannel);
    splashChannel_->setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
        if (call.method != platform::kSplashDismissMethod)
            return reply.notImplemented();
        hideSplash();
        reply.success();
    });

    qCDebug(lcStartup, "engine and view made");
    splash_->show(nativeHandle());
    qCDebug(lcStartup, "splash shown");
    if (splash_->isVisible())
        splashTimer_ = platform::Clock::instance().startTimer(kSplashTimeout, [this] {
            splashTimer_ = 0;
            hideSplash();
        });

    // The application starts once everything it may call is in place.
    if (!controller_->runApplication())
        return false;
    // The view draws once the window shows: its graphics are ready first.
    controller_->prepareGraphics();
    controller_->setNextFrameCallback([this] {
        showWindow();
        if (splash_ && splash_->isVisible())
            TestLog::write("splash-shown");
    });
    // The splash covers the client area, so nothing of the view can be seen
    // before it goes: the window shows now and the view draws its first
    // frame on screen, under the splash. Without a splash the window waits
    // for that frame, drawn off screen.
    if (splash_ && splash_->isVisible())
        showWindow();
    controller_->forceRedraw();
    return true;
}

void EngineHostWindow::onDestroyed()
{
    hideSplash();
    splashChannel_.reset();
    splash_.reset();
    controller_.reset();
}

bool EngineHostWindow::handleMessage(QEvent &event)
{
    switch (event.type()) {
    case QEvent::Resize:
        if (splash_)
            splash_->resize(nativeHandle());
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
        if (controller_)
            controller_->reloadSystemFonts();
        break;
    default:
        break;
    }
    return TopLevelWindow::handleMessage(event);
}

void EngineHostWindow::hideSplash()
{
    // Start-up is over once the splash goes.
    HeapRules::afterStart();
    stopSplashTimer();
    if (!splash_)
        return;
    if (splash_->isVisible())
        TestLog::write("splash-hidden");
    splash_->hide();
}

void EngineHostWindow::stopSplashTimer()
{
    if (splashTimer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(splashTimer_, 0));
}

} // namespace movra::runner

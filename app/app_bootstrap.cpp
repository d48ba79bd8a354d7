/*
 * Takes the application from the runner's call to an attached root view, once per process. run
 * starts a coroutine that passes the services through bootstrap and hands the resulting container
 * and title to AppRoot::attach. A failing step is reported in bootstrap, thrown again and caught
 * in guardedStart, which logs it and marks the run as failed.
 */
#include "app/app_bootstrap.h"

#include "app/app_root.h"
#include "app/bootstrap_services.h"
#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_dialog.h"
#include "app/startup_probe.h"

#include "core/device/app_package_info_service.h"
#include "core/device/app_platform.h"
#include "core/logger/app_error_reporter.h"
#include "core/logger/app_log.h"
#include "platform/engine_host/engine_host.h"
#include "platform/state/provider.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>

namespace movra::app {

Q_LOGGING_CATEGORY(lcBootstrap, "movra.app.bootstrap")

namespace {

bool started = false;

// Shared by run and the coroutine, because the coroutine may finish long after run has returned.
struct RunState
{
    bool done = false;
    bool failed = false;
};

// The guarded scope: whatever escapes the start ends here.
void onEscapedError(std::exception_ptr error)
{
    QString text = QStringLiteral("unknown error");
    try {
        // An exception_ptr can only be inspected by rethrowing it; whatever is not a
        // std::exception keeps the default text.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qCCritical(lcBootstrap, "The application could not start: %s", qPrintable(text));
    core::AppLog::error(QStringLiteral("应用启动失败"), error);
}

// Parameters live in the coroutine's frame, so the services and the state survive each wait. The
// window may be destroyed meanwhile, hence the QPointer, which is checked before host is used.
QCoro::Task<void> guardedStart(QPointer<QQuickWindow> view, platform::EngineHost *host,
                               std::shared_ptr<BootstrapServices> services, std::shared_ptr<RunState> state)
{
    try {
        BootstrapResult result = co_await AppBootstrap::bootstrap(*services, nullptr);
        if (!view)
            throw std::runtime_error("the engine's view went before start-up finished");
        AppRoot::attach(*host, std::move(result.container), result.title);
    } catch (...) {
        state->failed = true;
        onEscapedError(std::current_exception());
    }
    state->done = true;
}

} // namespace

bool AppBootstrap::run(platform::EngineHost &host, std::shared_ptr<BootstrapServices> services)
{
    if (started) {
        qCWarning(lcBootstrap, "The application was started already");
        return true;
    }
    // Set before the work begins and left set after a failure, so the start is not repeated in
    // this process.
    started = true;
    if (!services)
        services = std::make_shared<BootstrapServices>();
    auto state = std::make_shared<RunState>();
    guardedStart(&host.view(), &host, std::move(services), state);
    // A start that is still waiting counts as success: done is false, so the result is true. Only
    // a failure reached without suspending gives false.
    return !(state->done && state->failed);
}

QCoro::Task<BootstrapResult> AppBootstrap::bootstrap(BootstrapServices &services, NavigatorObserverPtr observer)
{
    try {
        try {
            co_await services.initializePackageInfo();
        } catch (...) {
            // The application runs without package information.
        }
        services.installErrorReporters();

        if (!core::AppPlatform::isDesktop())
            services.startHandwritingProbe();
        services.initializeVideoBackend();
        services.configureImageMemoryCache();
        services.configureAudioHooks();
        co_await services.initializeStorage();
        co_await services.declareBackHandling();
        co_await services.applyOrientation();
        services.initializeDatabase();
        services.configureLoadingOverlay();

        qCDebug(lcStartup, "bootstrap services ready");
        co_return BootstrapResult{buildContainer(std::move(observer)), core::AppPackageInfoService::appName()};
    } catch (...) {
        core::AppErrorReporter::report(std::current_exception(), QString(), QStringLiteral("app"),
                                       QStringLiteral("bootstrap"));
        throw;
    }
}

std::unique_ptr<platform::Container> AppBootstrap::buildContainer(NavigatorObserverPtr observer)
{
    // The factory captures its own copy of the observer, so it stays valid after this call
    // returns. guardedStart passes null, which gives a holder without an observer.
    return std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {apmNavigatorObserverProvider.overrideWith(
                          [observer] { return std::make_unique<ApmNavigatorObserverHolder>(observer); }),
                      shared::wordTapHandlerProvider.overrideWithValue(
                          shared::WordTapHandler::of(&features::wordbook::word_elaboration::WordMeaningDialog::show))},
        .retry = platform::RetryPolicy::exponential(3)});
}

void AppBootstrap::resetForTests()
{
    // Clears only the flag; a root attached earlier stays in place.
    started = false;
}

} // namespace movra::app

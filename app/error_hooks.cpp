/*
 * Keeps two replaceable hooks, one for view errors and one for uncaught errors, and chains
 * reporters onto them. QML warnings go from the engine's signal through reportViewError to the
 * first; std::terminate goes through onTerminate and dispatchUncaught to the second. A setter
 * replaces the whole chain, so a hook set after installReporters silences the reporter unless it
 * calls the hook it replaced.
 */
#include "app/error_hooks.h"

#include <QQmlEngine>
#include <QQmlError>

#include <stdexcept>

namespace movra::app {

namespace {

ErrorHooks::ViewErrorHook &viewHook()
{
    static ErrorHooks::ViewErrorHook hook;
    return hook;
}

ErrorHooks::UncaughtHandler &uncaught()
{
    static ErrorHooks::UncaughtHandler handler;
    return handler;
}

std::terminate_handler previousTerminate = nullptr;
bool terminateInstalled = false;

void onTerminate()
{
    // Null when terminate was called with no exception active, for example by destroying a
    // joinable thread; then nothing is dispatched.
    if (std::exception_ptr error = std::current_exception())
        ErrorHooks::dispatchUncaught(error);
    if (previousTerminate)
        previousTerminate();
    // A terminate handler must not return, so this ends the process if the previous handler is
    // absent or comes back.
    std::abort();
}

} // namespace

ErrorHooks::ViewErrorHook ErrorHooks::viewErrorHook() { return viewHook(); }
void ErrorHooks::setViewErrorHook(ViewErrorHook hook) { viewHook() = std::move(hook); }
ErrorHooks::UncaughtHandler ErrorHooks::uncaughtHandler() { return uncaught(); }
void ErrorHooks::setUncaughtHandler(UncaughtHandler handler) { uncaught() = std::move(handler); }

void ErrorHooks::reportViewError(const ViewErrorDetails &details)
{
    if (viewHook())
        viewHook()(details);
}

bool ErrorHooks::dispatchUncaught(std::exception_ptr error, const QString &stackTrace)
{
    return uncaught() ? uncaught()(error, stackTrace) : false;
}

void ErrorHooks::installReporters(Reporter reporter)
{
    // Copied before the hook is overwritten, so the new one can call it. Each install adds a link:
    // after two installs, one view error is reported twice.
    ViewErrorHook previousView = viewHook();
    viewHook() = [previousView, reporter](const ViewErrorDetails &details) {
        if (previousView)
            previousView(details);
        reporter(details.exception, details.stackTrace, QStringLiteral("app"), QString::fromLatin1(kViewStage),
                 details.library);
    };
    UncaughtHandler previousUncaught = uncaught();
    uncaught() = [previousUncaught, reporter](std::exception_ptr error, const QString &stackTrace) {
        reporter(error, stackTrace, QStringLiteral("app"), QString::fromLatin1(kUncaughtStage), QString());
        if (previousUncaught)
            previousUncaught(error, stackTrace);
        return false;
    };
    // A second set_terminate would return onTerminate as the previous handler, and it would then
    // call itself without end.
    if (!terminateInstalled) {
        terminateInstalled = true;
        previousTerminate = std::set_terminate(onTerminate);
    }
}

void ErrorHooks::watchEngine(QQmlEngine &engine)
{
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &warnings) {
        // One report per warning: a signal carrying three warnings calls the hook three times.
        for (const QQmlError &warning : warnings) {
            ViewErrorDetails details;
            details.exception = std::make_exception_ptr(std::runtime_error(warning.toString().toStdString()));
            details.library = warning.url().toString();
            reportViewError(details);
        }
    });
}

void ErrorHooks::resetForTests()
{
    // Clears the chains only. The terminate handler stays installed, and its flag stays set so
    // that a later install does not add it again.
    viewHook() = nullptr;
    uncaught() = nullptr;
}

} // namespace movra::app

#pragma once

// The two process-wide error hooks and the reporters start-up installs on
// them: errors of the view framework (QML warnings and errors, with the
// source file as the library), and errors that nothing caught (an escaped
// exception of a detached coroutine, or std::terminate). UI thread only.

#include <QString>

#include <exception>
#include <functional>

class QQmlEngine;

namespace movra::app {

struct ViewErrorDetails
{
    std::exception_ptr exception;
    QString stackTrace;
    // Where it happened, e.g. the QML file.
    QString library;
};

class ErrorHooks
{
public:
    using ViewErrorHook = std::function<void(const ViewErrorDetails &details)>;
    // Answers whether the error was handled.
    using UncaughtHandler = std::function<bool(std::exception_ptr error, const QString &stackTrace)>;
    using Reporter = std::function<void(std::exception_ptr error, const QString &stackTrace, const QString &feature,
                                        const QString &stage, const QString &library)>;

    static constexpr const char *kViewStage = "view_framework";
    static constexpr const char *kUncaughtStage = "uncaught";

    ErrorHooks() = delete;

    static ViewErrorHook viewErrorHook();
    static void setViewErrorHook(ViewErrorHook hook);
    static UncaughtHandler uncaughtHandler();
    static void setUncaughtHandler(UncaughtHandler handler);

    // Hands an error to the installed hook (nothing happens without one).
    static void reportViewError(const ViewErrorDetails &details);
    static bool dispatchUncaught(std::exception_ptr error, const QString &stackTrace = {});

    // Chains reporters onto both hooks: the view hook calls the previous
    // hook first and then reports (feature "app", stage "view_framework",
    // context {"library"}); the uncaught handler reports (stage "uncaught")
    // first, then calls the previous handler, and always answers false.
    // Also routes std::terminate through the uncaught handler.
    static void installReporters(Reporter reporter);
    // Sends the engine's QML warnings to the view hook.
    static void watchEngine(QQmlEngine &engine);

    static void resetForTests();
};

} // namespace movra::app

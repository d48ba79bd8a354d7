#pragma once

// The one logging facade. In develop builds each line goes to the Qt
// logging category "movra.app" at its level and from there into the in-app
// log collector (redacted); in product builds nothing is written.

#include <QLoggingCategory>
#include <QString>

#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcMovraApp)

namespace movra::core {

class AppLog
{
public:
    AppLog() = delete;

    // Whether lines are written: develop builds only.
    static bool isEnabled();
    // Creates the collector early so that it sees every Qt log line from
    // then on (develop builds); otherwise it is created by the first line.
    static void init();

    static void debug(const QString &message);
    static void info(const QString &message);
    static void warning(const QString &message);
    // The message, then the error's type and text and the stack trace on
    // lines of their own when given.
    static void error(const QString &message, const std::exception_ptr &error = nullptr,
                      const QString &stackTrace = {});
    // A failed operation of a controller, as a debug line:
    // "<owner>.<operation> 失败: <error text>", the error's type on the next.
    static void operationFailed(const char *owner, const char *operation, const std::exception_ptr &error);
};

} // namespace movra::core

/*
 * Writes log lines to one Qt category, provided a process collector exists. Asking for the
 * collector also creates it on first use, so the check in each method puts the message handler in
 * place before the first line is written.
 */
#include "core/logger/app_log.h"

#include "core/logger/app_log_collector.h"
#include "core/logger/error_description.h"

Q_LOGGING_CATEGORY(lcMovraApp, "movra.app")

namespace movra::core {

bool AppLog::isEnabled()
{
    return AppLogCollector::instance() != nullptr;
}

void AppLog::init()
{
    AppLogCollector::instance();
}

void AppLog::debug(const QString &message)
{
    if (isEnabled())
        qCDebug(lcMovraApp).noquote() << message;
}

void AppLog::info(const QString &message)
{
    if (isEnabled())
        qCInfo(lcMovraApp).noquote() << message;
}

void AppLog::warning(const QString &message)
{
    if (isEnabled())
        qCWarning(lcMovraApp).noquote() << message;
}

void AppLog::error(const QString &message, const std::exception_ptr &error, const QString &stackTrace)
{
    if (!isEnabled())
        return;
    QString line = message;
    // Message "m" with std::runtime_error("x") gives "m", then "std::runtime_error: x" on the next
    // line.
    if (error)
        line += u'\n' + errorTypeName(error) + QStringLiteral(": ") + errorText(error);
    if (!stackTrace.isEmpty())
        line += u'\n' + stackTrace;
    qCCritical(lcMovraApp).noquote() << line;
}

void AppLog::operationFailed(const char *owner, const char *operation, const std::exception_ptr &error)
{
    // debug() checks again; this check spares building the text when nothing would be written.
    if (!isEnabled())
        return;
    debug(QLatin1String(owner) + u'.' + QLatin1String(operation) + QStringLiteral(" 失败: ") + errorText(error)
          + u'\n' + errorTypeName(error));
}

} // namespace movra::core

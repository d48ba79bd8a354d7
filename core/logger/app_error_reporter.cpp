/*
 * Turns a caught error into an analytics event and an error log. report() builds both payloads in
 * the caller's own call, then starts the coroutine send() without waiting for it. A failure while
 * building or sending ends in a debug line instead of reaching the caller.
 */
#include "core/logger/app_error_reporter.h"

#include "core/config/app_config.h"
#include "core/device/app_package_info_service.h"
#include "core/device/app_platform.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/logger/umeng_service.h"

#include <QList>

namespace movra::core {

namespace {

// Parameters are taken by value so that they live in the coroutine frame: the task may resume
// after report() has returned and its locals are gone.
QCoro::Task<void> send(platform::Json properties, QString logMessage, QString stackTrace)
{
    try {
        auto &umeng = UmengService::instance();
        co_await umeng.reportEvent(QStringLiteral("app_error"), std::move(properties));
        // Runs only once the event has gone through; an exception from reportEvent() skips it and
        // lands in the catch below.
        co_await umeng.reportError(std::move(logMessage), std::move(stackTrace));
    } catch (...) {
        const auto failure = std::current_exception();
        AppLog::debug(QStringLiteral("AppErrorReporter failed: ") + errorTypeName(failure) + QStringLiteral(": ")
                      + errorText(failure));
    }
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

void AppErrorReporter::report(const std::exception_ptr &error, const QString &stackTrace, const QString &feature,
                              const QString &stage, const platform::Json &context)
{
    if (!UmengService::instance().isInitialized())
        return;
    try {
        platform::Json properties = buildProperties(error, feature, stage, context);
        // The error text "timeout" in feature "login", stage "submit" reads "login/submit
        // timeout". Unlike error_message, this text is not cut to kMaxTextLength.
        QString logMessage = feature + u'/' + stage + u' ' + errorText(error);
        // Runs on by itself; its own failures end in a debug line.
        send(std::move(properties), std::move(logMessage), stackTrace);
    } catch (...) {
        const auto failure = std::current_exception();
        AppLog::debug(QStringLiteral("AppErrorReporter failed: ") + errorTypeName(failure) + QStringLiteral(": ")
                      + errorText(failure));
    }
}

platform::Json AppErrorReporter::buildProperties(const std::exception_ptr &error, const QString &feature,
                                                 const QString &stage, const platform::Json &context)
{
    platform::Json properties = platform::Json::object();
    properties["feature"] = utf8(feature);
    properties["stage"] = utf8(stage);
    properties["error_type"] = utf8(errorTypeName(error));
    properties["error_message"] = utf8(_limit(errorText(error)));
    properties["app_version"] = utf8(AppPackageInfoService::versionName());
    properties["env"] = utf8(appEnvText(AppConfig::env()));
    properties["platform"] = utf8(AppPlatform::platformName());
    const platform::Json sanitized = _sanitize(context);
    for (const auto &[key, value] : sanitized.items())
        properties[key] = value;
    return properties;
}

QString AppErrorReporter::_limit(const QString &text)
{
    // Counted in characters (code points), so that a cut never splits one.
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= kMaxTextLength)
        return text;
    // The ellipsis comes on top of the 200 kept characters, so a cut text is 201 long. The cast
    // relies on uint and char32_t both being 32 bits wide.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), kMaxTextLength)
           + QChar(0x2026);
}

platform::Json AppErrorReporter::_sanitize(const platform::Json &context)
{
    platform::Json out = platform::Json::object();
    // An array or a bare value has no keys to merge, so it yields an empty object.
    if (!context.is_object())
        return out;
    for (const auto &[key, value] : context.items()) {
        if (value.is_null())
            continue;
        // Numbers and booleans keep their JSON type. A nested object or array is sent as its JSON
        // text, cut like a string, so a long one may no longer parse.
        if (value.is_number() || value.is_boolean())
            out[key] = value;
        else if (value.is_string())
            out[key] = utf8(_limit(QString::fromStdString(value.get<std::string>())));
        else
            out[key] = utf8(_limit(QString::fromStdString(value.dump())));
    }
    return out;
}

} // namespace movra::core

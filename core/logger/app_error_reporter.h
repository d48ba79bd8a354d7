#pragma once

// The one place that reports an escaped error: an "app_error" analytics
// event and an error log through UmengService, only while that service is
// initialised (never in the desktop build). Never throws.

#include "platform/json/json.h"

#include <QString>

#include <exception>

namespace movra::core {

class AppErrorReporter
{
public:
    static constexpr qsizetype kMaxTextLength = 200;

    AppErrorReporter() = delete;

    // `context` is a JSON object (ordered); null values are not sent.
    static void report(const std::exception_ptr &error, const QString &stackTrace, const QString &feature,
                       const QString &stage, const platform::Json &context = platform::Json::object());

    // feature, stage, error_type, error_message, app_version, env, platform,
    // then the sanitised context entries; a context key equal to one of the
    // first seven replaces that value in place.
    static platform::Json buildProperties(const std::exception_ptr &error, const QString &feature,
                                          const QString &stage, const platform::Json &context);

    // Texts over 200 characters become their first 200 followed by "…".
    static QString _limit(const QString &text);
    // Drops null values, keeps numbers and booleans, turns everything else
    // into its (limited) text.
    static platform::Json _sanitize(const platform::Json &context);
};

} // namespace movra::core

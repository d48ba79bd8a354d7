#pragma once

#include "platform/http/http_interceptor.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace movra::core {

// Writes every exchange of a client to the application log (develop builds;
// attach it only when AppLogCollector::instance() exists). Requests,
// responses and errors at debug level; the values of "authorization",
// "x-api-key" and "api-key" are hidden, and tokens, signs, phone numbers and
// SMS codes are redacted in headers and bodies.
class HttpLogInterceptor : public platform::HttpInterceptor
{
public:
    struct Options
    {
        // JSON bodies are shown pretty-printed up to this many lines.
        int maxJsonLines = 500;
        // Other text bodies up to this many characters; binary bodies by size.
        int maxTextChars = 2000;
        bool logRequestBody = true;
        bool logResponseBody = true;
    };

    // sink empty: AppLog::debug.
    explicit HttpLogInterceptor(Options options, std::function<void(const QString &)> sink = {});

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override;
    QCoro::Task<void> onResponse(platform::HttpResponse &response) override;
    QCoro::Task<std::optional<platform::HttpResponse>> onError(platform::HttpError &error) override;

    // The lines written for each, already redacted (also for tests).
    QString describeRequest(const platform::HttpRequest &request) const;
    QString describeResponse(const platform::HttpResponse &response) const;
    QString describeError(const platform::HttpError &error) const;

private:
    void write(const QString &text) const;

    Options options_;
    std::function<void(const QString &)> sink_;
};

} // namespace movra::core

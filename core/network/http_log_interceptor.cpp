/*
 * Turns each request, response and error that passes through into one block of text and hands it
 * to the sink, or to the debug log without one. The coroutine hooks call the matching describe
 * method, then write, and leave the exchange as it was. A description is built as a start line,
 * then headers, then the body as far as the options allow. Listed headers are masked while the
 * lines are built, and the finished text goes through redactLogText before it is returned.
 */
#include "core/network/http_log_interceptor.h"

#include "core/logger/app_log.h"
#include "core/logger/log_redaction.h"

namespace movra::core {

using platform::HttpError;
using platform::HttpHeaders;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Json;

namespace {

// Compares the whole name without regard to case: "Authorization" matches, "x-api-key-2" does not
// and is left to redactLogText.
bool isHiddenHeader(const QByteArray &name)
{
    for (const char *hidden : {"authorization", "x-api-key", "api-key"}) {
        if (name.compare(hidden, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A hidden header keeps its line with *** as the value, so the log still shows that it was
// present.
void appendHeaders(QString &out, const HttpHeaders &headers)
{
    for (const auto &[name, value] : headers.fields()) {
        out += QLatin1String("\n  ") + QString::fromLatin1(name) + QLatin1String(": ");
        out += isHiddenHeader(name) ? QStringLiteral("***") : QString::fromUtf8(value);
    }
}

// The replace handler turns ill-formed UTF-8 into U+FFFD, where the default would throw out of the
// logging. With maxLines 500, a dump of 1200 lines gives 500 lines and "… (700 more lines)".
QString jsonText(const Json &value, int maxLines)
{
    const std::string pretty = value.dump(2, ' ', false, Json::error_handler_t::replace);
    QStringList lines = QString::fromStdString(pretty).split(QLatin1Char('\n'));
    if (lines.size() > maxLines) {
        const auto dropped = lines.size() - maxLines;
        lines.resize(maxLines);
        lines << QStringLiteral("… (%1 more lines)").arg(dropped);
    }
    return lines.join(QLatin1Char('\n'));
}

// Bytes count as binary when decoding yields U+FFFD or a NUL is present, so text that really
// contains U+FFFD is also shown by size. The number after a cut is the full length: 5000
// characters at a limit of 2000 end in "… (5000 characters)".
QString bytesText(const QByteArray &bytes, int maxChars)
{
    if (bytes.isEmpty())
        return {};
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter) || bytes.contains('\0'))
        return QStringLiteral("<%1 bytes>").arg(bytes.size());
    if (text.size() > maxChars)
        return text.left(maxChars) + QStringLiteral("… (%1 characters)").arg(text.size());
    return text;
}

} // namespace

HttpLogInterceptor::HttpLogInterceptor(Options options, std::function<void(const QString &)> sink)
    : options_(options)
    , sink_(std::move(sink))
{
}

void HttpLogInterceptor::write(const QString &text) const
{
    // Calling an empty std::function would throw, hence the test.
    if (sink_)
        sink_(text);
    else
        AppLog::debug(text);
}

QString HttpLogInterceptor::describeRequest(const HttpRequest &request) const
{
    QString out = QStringLiteral("--> ") + QString::fromLatin1(request.method) + QLatin1Char(' ');
    // Building the URL may throw; the bare path is logged then, so that describing a request does
    // not make it fail.
    try {
        out += request.url().toString(QUrl::FullyEncoded);
    } catch (const std::exception &) {
        out += request.path;
    }
    appendHeaders(out, request.headers);
    if (!options_.logRequestBody) {
        // Left out: a body may carry what is not ours to log (a photo).
    } else if (const Json *json = request.jsonBody()) {
        out += QLatin1Char('\n') + jsonText(*json, options_.maxJsonLines);
    } else if (const auto *form = request.multipartBody()) {
        for (const auto &part : form->parts()) {
            // Files are logged by part name and file name, without their contents.
            if (const auto *field = std::get_if<platform::MultipartForm::Field>(&part))
                out += QStringLiteral("\n  [field] %1=%2").arg(field->name, field->value);
            else if (const auto *file = std::get_if<platform::MultipartForm::File>(&part))
                out += QStringLiteral("\n  [file] %1=%2").arg(file->name, file->fileName);
        }
    } else if (const auto *raw = std::get_if<platform::RawBody>(&request.body)) {
        out += QLatin1Char('\n') + bytesText(raw->bytes, options_.maxTextChars);
    }
    return redactLogText(out);
}

QString HttpLogInterceptor::describeResponse(const HttpResponse &response) const
{
    QString out = QStringLiteral("<-- %1 ").arg(response.statusCode);
    out += response.url.isValid() ? response.url.toString(QUrl::FullyEncoded) : response.request.path;
    appendHeaders(out, response.headers);
    if (options_.logResponseBody) {
        // Parsed data is preferred to the raw bytes; a streamed response without parsed data gets
        // no body text.
        if (response.data)
            out += QLatin1Char('\n') + jsonText(*response.data, options_.maxJsonLines);
        else if (!response.stream)
            out += QLatin1Char('\n') + bytesText(response.body, options_.maxTextChars);
    }
    return redactLogText(out);
}

QString HttpLogInterceptor::describeError(const HttpError &error) const
{
    QString out = QStringLiteral("<-- ") + QString::fromLatin1(platform::httpErrorKindName(error.kind()))
                  + QLatin1Char(' ') + error.request().path + QLatin1String(": ") + error.message();
    // This part comes back already redacted and passes through redactLogText once more with the
    // lines above it.
    if (error.response())
        out += QLatin1Char('\n') + describeResponse(*error.response());
    return redactLogText(out);
}

QCoro::Task<std::optional<HttpResponse>> HttpLogInterceptor::onRequest(HttpRequest &request)
{
    write(describeRequest(request));
    co_return std::nullopt;
}

QCoro::Task<void> HttpLogInterceptor::onResponse(HttpResponse &response)
{
    write(describeResponse(response));
    co_return;
}

QCoro::Task<std::optional<HttpResponse>> HttpLogInterceptor::onError(HttpError &error)
{
    write(describeError(error));
    co_return std::nullopt;
}

} // namespace movra::core

/*
 * Turns a streamed HTTP response into the FetchedFile that a disk cache stores. fetchedFileOf
 * takes the current time from the clock, has httpValidTill work out the freshness from the
 * headers, and wraps the stream in a function that yields one chunk per call.
 * fileDownloadClientOptions prepares the matching client, whose responses arrive as streams.
 */
#include "core/cache/http_download.h"

#include "platform/async/clock.h"
#include "platform/http/http_headers.h"
#include "platform/http/http_response.h"
#include "platform/http/http_stream.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace movra::core {

namespace {

// RFC 7231 dates (IMF-fixdate), and the two obsolete forms.
std::optional<QDateTime> parseFreshnessHttpDate(const QByteArray &value)
{
    const QString text = QString::fromLatin1(value).trimmed();
    // The C locale keeps the English day and month names readable whatever the user's language.
    const QLocale c = QLocale::c();
    for (const QString &format : {QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"),
                                  QStringLiteral("dddd, dd-MMM-yy HH:mm:ss 'GMT'"),
                                  QStringLiteral("ddd MMM d HH:mm:ss yyyy")}) {
        QDateTime parsed = c.toDateTime(text, format);
        if (parsed.isValid()) {
            // 'GMT' is plain text in the formats, so the parsed time counts as local. This
            // relabels it without shifting the clock: 08:49:37 stays 08:49:37, now in UTC.
            parsed.setTimeSpec(Qt::UTC);
            return parsed;
        }
    }
    return std::nullopt;
}

// The stream is passed by value so that the coroutine's frame holds it while suspended, even if
// the function that started it is destroyed. A response without a stream reads as an empty body.
QCoro::Task<std::optional<QByteArray>> nextDownloadChunk(std::shared_ptr<platform::HttpStream> stream)
{
    if (!stream)
        co_return std::nullopt;
    co_return co_await stream->next();
}

} // namespace

QStringList httpCacheDirectives(const platform::HttpHeaders &headers)
{
    QStringList directives;
    if (!headers.contains("cache-control"))
        return directives;
    // "Public, Max-Age=60" gives "public" and "max-age=60", so callers can compare with lower-case
    // texts.
    for (const QString &part : QString::fromLatin1(headers.value("cache-control")).toLower().split(QLatin1Char(',')))
        directives << part.trimmed();
    return directives;
}

QDateTime httpValidTill(const platform::HttpHeaders &headers, const QDateTime &now)
{
    const QStringList directives = httpCacheDirectives(headers);
    // Checked before the loop, so it wins over a max-age wherever it stands in the header.
    if (directives.contains(QLatin1String("no-cache")))
        return now;
    for (const QString &directive : directives) {
        if (!directive.startsWith(QLatin1String("max-age=")))
            continue;
        // Skips the 8 characters of "max-age="; the quotes go as well, so that a value sent as
        // "600" in quotes still parses.
        QString value = directive.mid(8);
        value.remove(QLatin1Char('"'));
        bool ok = false;
        const qint64 maxAge = value.toLongLong(&ok);
        // An unreadable number does not end the search: a later max-age, then Expires, can still
        // decide.
        if (!ok)
            continue;
        bool ageOk = false;
        qint64 age = QString::fromLatin1(headers.value("age")).trimmed().toLongLong(&ageOk);
        if (!ageOk)
            age = 0;
        // With max-age=600 and an age of 120 the file is fresh for 480 more seconds; with an age
        // of 700 the difference is held at 0 and it is stale at once.
        return now.addSecs(std::max<qint64>(maxAge - age, 0));
    }
    if (headers.contains("expires")) {
        if (const auto expires = parseFreshnessHttpDate(headers.value("expires")))
            return *expires;
    }
    return now.addSecs(86'400);
}

platform::HttpClientOptions fileDownloadClientOptions(int timeoutMs, std::initializer_list<int> statuses)
{
    platform::HttpClientOptions options;
    options.connectTimeout = platform::Millis(timeoutMs);
    options.receiveTimeout = platform::Millis(timeoutMs);
    options.responseType = platform::ResponseType::stream;
    // Copied because the array behind an initializer_list ends with the caller's expression, while
    // validateStatus is called later.
    const std::vector<int> accepted(statuses);
    options.validateStatus = [accepted](int status) {
        return std::find(accepted.begin(), accepted.end(), status) != accepted.end();
    };
    return options;
}

FetchedFile fetchedFileOf(const platform::HttpResponse &response, const platform::HttpHeaders &sentHeaders,
                          QString fileExtension)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(platform::Clock::instance().epochMs());
    FetchedFile fetched;
    fetched.statusCode = response.statusCode;
    fetched.validTillMs = httpValidTill(response.headers, now).toMSecsSinceEpoch();
    fetched.eTag = response.headers.value("etag");
    if (fetched.eTag.isEmpty() && response.statusCode == 304)
        fetched.eTag = sentHeaders.value("if-none-match");
    fetched.fileExtension = std::move(fileExtension);
    // An unreadable length leaves contentLength none rather than 0.
    bool lengthOk = false;
    const qint64 length = response.headers.value("content-length").toLongLong(&lengthOk);
    if (lengthOk)
        fetched.contentLength = length;
    std::shared_ptr<platform::HttpStream> stream = response.stream;
    // The captured pointer keeps the stream alive as long as the FetchedFile or a copy of
    // nextChunk exists.
    fetched.nextChunk = [stream] { return nextDownloadChunk(stream); };
    return fetched;
}

} // namespace movra::core

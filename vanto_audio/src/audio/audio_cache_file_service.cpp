#include "vanto_audio/src/audio/audio_cache_file_service.h"

#include "platform/async/clock.h"
#include "platform/http/http_client.h"

#include <QLocale>

namespace movra::vanto_audio {

namespace {

QStringList cacheDirectivesOf(const platform::HttpHeaders &headers)
{
    QStringList directives;
    if (!headers.contains("cache-control"))
        return directives;
    for (const QString &part : QString::fromLatin1(headers.value("cache-control")).toLower().split(QLatin1Char(',')))
        directives << part.trimmed();
    return directives;
}

// RFC 7231 dates (IMF-fixdate), and the two obsolete forms.
std::optional<QDateTime> parseHttpDate(const QByteArray &value)
{
    const QString text = QString::fromLatin1(value).trimmed();
    const QLocale c = QLocale::c();
    for (const QString &format : {QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"),
                                  QStringLiteral("dddd, dd-MMM-yy HH:mm:ss 'GMT'"),
                                  QStringLiteral("ddd MMM d HH:mm:ss yyyy")}) {
        QDateTime parsed = c.toDateTime(text, format);
        if (parsed.isValid()) {
            parsed.setTimeSpec(Qt::UTC);
            return parsed;
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> nextAudioChunk(std::shared_ptr<platform::HttpStream> stream)
{
    if (!stream)
        co_return std::nullopt;
    co_return co_await stream->next();
}

} // namespace

AudioCacheFileService::AudioCacheFileService()
{
    platform::HttpClientOptions options;
    options.connectTimeout = platform::Millis(kTimeoutMs);
    options.receiveTimeout = platform::Millis(kTimeoutMs);
    options.responseType = platform::ResponseType::stream;
    options.validateStatus = [](int status) { return status == 200 || status == 202 || status == 304; };
    client_ = std::make_unique<platform::HttpClient>(std::move(options));
}

AudioCacheFileService::~AudioCacheFileService() = default;

QDateTime AudioCacheFileService::validTill(const platform::HttpHeaders &headers, const QDateTime &now)
{
    const QStringList directives = cacheDirectivesOf(headers);
    if (directives.contains(QLatin1String("no-cache")))
        return now;
    for (const QString &directive : directives) {
        if (!directive.startsWith(QLatin1String("max-age=")))
            continue;
        QString value = directive.mid(8);
        value.remove(QLatin1Char('"'));
        bool ok = false;
        const qint64 maxAge = value.toLongLong(&ok);
        if (!ok)
            continue;
        bool ageOk = false;
        qint64 age = QString::fromLatin1(headers.value("age")).trimmed().toLongLong(&ageOk);
        if (!ageOk)
            age = 0;
        return now.addSecs(std::max<qint64>(maxAge - age, 0));
    }
    if (headers.contains("expires")) {
        if (const auto expires = parseHttpDate(headers.value("expires")))
            return *expires;
    }
    return now.addSecs(86'400);
}

QString AudioCacheFileService::fileExtension(const platform::HttpHeaders &headers, const QUrl &url)
{
    const QString type = QString::fromLatin1(headers.value("content-type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    static const std::pair<const char *, const char *> byType[] = {
        {"audio/mpeg", ".mp3"}, {"audio/mp3", ".mp3"},        {"audio/wav", ".wav"},  {"audio/x-wav", ".wav"},
        {"audio/wave", ".wav"}, {"audio/mp4", ".m4a"},        {"audio/x-m4a", ".m4a"}, {"audio/aac", ".aac"},
        {"audio/ogg", ".ogg"},  {"application/ogg", ".ogg"}, {"audio/flac", ".flac"}, {"audio/x-flac", ".flac"},
    };
    for (const auto &[name, extension] : byType) {
        if (type == QLatin1String(name))
            return QString::fromLatin1(extension);
    }
    const QString path = url.path().toLower();
    for (const char *extension : {".mp3", ".wav", ".m4a", ".aac", ".ogg", ".flac", ".mp4"}) {
        if (path.endsWith(QLatin1String(extension)))
            return QString::fromLatin1(extension);
    }
    return QStringLiteral(".file");
}

QCoro::Task<core::FetchedFile> AudioCacheFileService::fetch(QString url, platform::HttpHeaders headers)
{
    platform::HttpRequest request;
    request.path = url;
    request.headers = headers;
    platform::HttpResponse response = co_await client_->send(std::move(request));
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(platform::Clock::instance().epochMs());
    if (cacheDirectivesOf(response.headers).contains(QLatin1String("no-store"))) {
        if (response.stream)
            response.stream->close(); // releases the connection
        throw AudioCacheNotAllowed();
    }
    core::FetchedFile fetched;
    fetched.statusCode = response.statusCode;
    fetched.validTillMs = validTill(response.headers, now).toMSecsSinceEpoch();
    fetched.eTag = response.headers.value("etag");
    if (fetched.eTag.isEmpty() && response.statusCode == 304)
        fetched.eTag = headers.value("if-none-match");
    fetched.fileExtension = fileExtension(response.headers, QUrl(url));
    bool lengthOk = false;
    const qint64 length = response.headers.value("content-length").toLongLong(&lengthOk);
    if (lengthOk)
        fetched.contentLength = length;
    std::shared_ptr<platform::HttpStream> stream = response.stream;
    fetched.nextChunk = [stream] { return nextAudioChunk(stream); };
    co_return fetched;
}

} // namespace movra::vanto_audio

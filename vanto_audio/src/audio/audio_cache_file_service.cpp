/*
 * Downloads an audio file for the cache and picks the extension it is stored under. A fetch sends
 * the caller's headers, refuses a response that forbids storing, and passes the others to the
 * shared download helper together with the extension. How long a download stays valid is also left
 * to a shared helper.
 */
#include "vanto_audio/src/audio/audio_cache_file_service.h"

#include "core/cache/http_download.h"
#include "platform/http/http_client.h"

namespace movra::vanto_audio {

AudioCacheFileService::AudioCacheFileService()
    : client_(std::make_unique<platform::HttpClient>(core::fileDownloadClientOptions(kTimeoutMs, {200, 202, 304})))
{
}

// Defined here because the header only forward-declares HttpClient, and unique_ptr needs the
// complete type to delete it.
AudioCacheFileService::~AudioCacheFileService() = default;

QDateTime AudioCacheFileService::validTill(const platform::HttpHeaders &headers, const QDateTime &now)
{
    return core::httpValidTill(headers, now);
}

QString AudioCacheFileService::fileExtension(const platform::HttpHeaders &headers, const QUrl &url)
{
    // Parameters and case are dropped before the lookup: "Audio/MPEG; x=1" becomes "audio/mpeg"
    // and gives .mp3.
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
    // With no known type the address decides. path() leaves out the query, so "x.MP3?v=2" still
    // gives .mp3.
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
    // Tested before the response is made into a fetched file, so a forbidden one is never handed
    // to the caller.
    if (core::httpCacheDirectives(response.headers).contains(QLatin1String("no-store"))) {
        if (response.stream)
            response.stream->close(); // releases the connection
        throw AudioCacheNotAllowed();
    }
    co_return core::fetchedFileOf(response, headers, fileExtension(response.headers, QUrl(url)));
}

} // namespace movra::vanto_audio

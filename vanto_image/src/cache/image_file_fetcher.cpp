/*
 * Downloads one picture over HTTP and hands the response on as a file to be cached. The content
 * type is judged before the body is turned into a file, and the same header, or failing that the
 * address, decides the file extension.
 */
#include "vanto_image/src/cache/image_file_fetcher.h"

#include "core/cache/http_download.h"
#include "platform/http/http_client.h"
#include "platform/http/http_stream.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QUrl>

namespace movra::vanto_image {

ImageFileFetcher::ImageFileFetcher()
    : client_(std::make_unique<platform::HttpClient>(core::fileDownloadClientOptions(kTimeoutMs, {200, 304})))
{
}

// Defined here because the header only forward-declares HttpClient, which the unique_ptr must see
// whole to delete.
ImageFileFetcher::~ImageFileFetcher() = default;

QString ImageFileFetcher::pictureExtension(const platform::HttpHeaders &headers, const QString &url)
{
    static const std::pair<const char *, const char *> byType[] = {
        {"image/png", ".png"},   {"image/jpeg", ".jpg"}, {"image/jpg", ".jpg"},
        {"image/webp", ".webp"}, {"image/gif", ".gif"},  {"image/bmp", ".bmp"},
    };
    // Drops parameters and case: "Image/PNG; q=1" becomes "image/png".
    const QString type =
        QString::fromLatin1(headers.value("content-type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    for (const auto &[name, extension] : byType) {
        if (type == QLatin1String(name))
            return QString::fromLatin1(extension);
    }
    // An unlisted type falls back to the address. Only its path is looked at, so a query after
    // ".png" does not hide the extension.
    const QString path = QUrl(url).path().toLower();
    for (const char *extension : {".png", ".jpg", ".webp", ".gif", ".bmp"}) {
        if (path.endsWith(QLatin1String(extension)))
            return QString::fromLatin1(extension);
    }
    return path.endsWith(QLatin1String(".jpeg")) ? QStringLiteral(".jpg") : QStringLiteral(".img");
}

bool ImageFileFetcher::mayBePicture(const platform::HttpHeaders &headers)
{
    if (!headers.contains("content-type"))
        return true;
    const QString type =
        QString::fromLatin1(headers.value("content-type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    // A header that is present but empty counts like a missing one.
    return type.isEmpty() || type.startsWith(QLatin1String("image/"))
           || type == QLatin1String("application/octet-stream") || type == QLatin1String("binary/octet-stream");
}

QCoro::Task<core::FetchedFile> ImageFileFetcher::fetch(QString url, platform::HttpHeaders headers)
{
    platform::HttpRequest request;
    request.path = url;
    // Copied, not moved, as the headers are needed again once the response is in.
    request.headers = headers;
    const platform::HttpResponse response = co_await client_->send(std::move(request));
    // A 304 brings no new body, so its content type says nothing and is not checked.
    if (response.statusCode != 304 && !mayBePicture(response.headers)) {
        if (response.stream)
            response.stream->close(); // releases the connection
        throw NotAPicture();
    }
    co_return core::fetchedFileOf(response, headers, pictureExtension(response.headers, url));
}

} // namespace movra::vanto_image

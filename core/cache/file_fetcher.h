#pragma once

// What a disk cache asks of its downloader: one GET with the cache's
// headers, answered with the facts the cache stores and the body as chunks.

#include "platform/http/http_headers.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace movra::core {

struct FetchedFile
{
    int statusCode = 200;
    // Wall time in milliseconds since the epoch until which the file is fresh.
    qint64 validTillMs = 0;
    QByteArray eTag;
    // With its dot, such as ".mp3".
    QString fileExtension;
    std::optional<qint64> contentLength;
    // The next chunk of the body; none at its end. Throws on a transport
    // failure or when no chunk comes in time.
    std::function<QCoro::Task<std::optional<QByteArray>>()> nextChunk;
};

class FileFetcher
{
public:
    virtual ~FileFetcher() = default;
    // Throws when the address cannot be fetched or may not be stored.
    virtual QCoro::Task<FetchedFile> fetch(QString url, platform::HttpHeaders headers) = 0;
};

} // namespace movra::core

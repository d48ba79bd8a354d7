#pragma once

// What the disk caches' downloaders share: a streamed GET client, and the
// FetchedFile of a response, fresh as its headers say ("no-cache" is stale
// at once; "max-age" less "Age"; else "Expires"; else one day).

#include "core/cache/file_fetcher.h"
#include "platform/http/http_client_options.h"

#include <QDateTime>
#include <QStringList>

#include <initializer_list>

namespace movra::platform {
class HttpHeaders;
struct HttpResponse;
} // namespace movra::platform

namespace movra::core {

// The lower-case, trimmed directives of "Cache-Control".
QStringList httpCacheDirectives(const platform::HttpHeaders &headers);

// `now` is the arrival of the response.
QDateTime httpValidTill(const platform::HttpHeaders &headers, const QDateTime &now);

// Streamed responses, `timeoutMs` to connect, to receive and between
// chunks, only the given statuses accepted.
platform::HttpClientOptions fileDownloadClientOptions(int timeoutMs, std::initializer_list<int> statuses);

// The file of a streamed response that arrived now; a 304 without an ETag
// keeps the one that was sent.
FetchedFile fetchedFileOf(const platform::HttpResponse &response, const platform::HttpHeaders &sentHeaders,
                          QString fileExtension);

} // namespace movra::core

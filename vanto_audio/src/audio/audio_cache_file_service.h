#pragma once

// The audio cache's own fetcher: decides how long a download stays valid
// and which extension its file gets. 10 s to connect, to receive and
// between body chunks; statuses 200, 202 and 304 only.

#include "core/cache/file_fetcher.h"

#include <QDateTime>
#include <QUrl>

#include <exception>
#include <memory>

namespace movra::platform {
class HttpClient;
class HttpHeaders;
} // namespace movra::platform

namespace movra::vanto_audio {

// Thrown when the server forbids storing the response ("no-store").
class AudioCacheNotAllowed final : public std::exception
{
public:
    const char *what() const noexcept override { return "AudioCacheNotAllowed"; }
};

class AudioCacheFileService final : public core::FileFetcher
{
public:
    static constexpr int kTimeoutMs = 10'000;
    static constexpr int kConcurrentFetches = 10;

    AudioCacheFileService();
    ~AudioCacheFileService() override;

    QCoro::Task<core::FetchedFile> fetch(QString url, platform::HttpHeaders headers) override;

    // The rules, apart for tests. `now` is the arrival of the response.
    static QDateTime validTill(const platform::HttpHeaders &headers, const QDateTime &now);
    static QString fileExtension(const platform::HttpHeaders &headers, const QUrl &url);

private:
    std::unique_ptr<platform::HttpClient> client_;
};

} // namespace movra::vanto_audio

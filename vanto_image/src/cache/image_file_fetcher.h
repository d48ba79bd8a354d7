#pragma once

// The image disk cache's downloader: one GET per picture, 10 s to connect,
// to receive and between body chunks; statuses 200 and 304; freshness from
// the response headers; the file's extension from its type. A body whose
// type says it is no picture (JSON, an HTML error page) is refused before
// anything is written.

#include "core/cache/file_fetcher.h"

#include <memory>

namespace movra::platform {
class HttpClient;
class HttpHeaders;
} // namespace movra::platform

namespace movra::vanto_image {

class ImageFileFetcher final : public core::FileFetcher
{
public:
    static constexpr int kTimeoutMs = 10'000;

    ImageFileFetcher();
    ~ImageFileFetcher() override;

    QCoro::Task<core::FetchedFile> fetch(QString url, platform::HttpHeaders headers) override;

    // ".png", ".jpg", ".webp", ".gif", ".bmp", else ".img".
    static QString pictureExtension(const platform::HttpHeaders &headers, const QString &url);
    // False for a content type that is no picture; true without one, for
    // "image/..." and for untyped bytes ("application/octet-stream").
    static bool mayBePicture(const platform::HttpHeaders &headers);

private:
    std::unique_ptr<platform::HttpClient> client_;
};

} // namespace movra::vanto_image

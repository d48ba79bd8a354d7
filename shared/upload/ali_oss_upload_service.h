#pragma once

// Uploads a picture or video straight to the object storage: the API server
// hands out a signed authorisation for one purpose, the file goes to the
// storage host as a form POST, and the file's public address comes back.
//
// The storage host comes from the server, so it must be https (plain http
// only to loopback in develop builds). Each upload runs on a fresh HTTP
// client of its own (no base address, no signing) with its own time limits,
// so that a stalled storage host cannot hang an upload forever.

#include "shared/upload/ali_img_token_bean.h"

#include "core/network/api/api_providers.h"
#include "platform/async/clock.h"
#include "platform/http/http_client.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <stdexcept>

namespace movra::shared {

// The upload failed for a reason of its own: an incomplete authorisation, a
// storage host that is not allowed, or an answer other than status 200.
class OssUploadError : public std::runtime_error
{
public:
    OssUploadError();
    // "上传失败"
    QString message() const;
};

class AliOssUploadService
{
public:
    struct Options
    {
        // Until the connection is up, the longest pause while the file goes
        // out, and the longest wait for the storage's answer.
        platform::Millis connectTimeout{15'000};
        platform::Millis sendTimeout{60'000};
        platform::Millis receiveTimeout{60'000};
        bool allowLoopbackHttp = false;
    };

    // Options with the build's rule for loopback http (develop builds only).
    static Options defaultOptions();

    AliOssUploadService(std::shared_ptr<platform::HttpClient> apiClient, Options options = defaultOptions());

    // The authorisations (GET through the API client; envelope errors pass through).
    QCoro::Task<AliImgTokenBean> getBookSearchFileToken();
    QCoro::Task<AliImgTokenBean> getAliAvatarFileToken();
    QCoro::Task<AliImgTokenBean> getBookCoverBackToken();
    QCoro::Task<AliImgTokenBean> getAliFeedBackToken();

    // Token, then uploadToOss; each gives the public address.
    QCoro::Task<QString> uploadBookSearch(QString filePath);
    QCoro::Task<QString> uploadAvatar(QString filePath);
    QCoro::Task<QString> uploadBookCover(QString filePath);

    // Posts the file with the authorisation's form fields to its host and
    // gives showHost + fileName. Throws OssUploadError (nothing is sent when
    // host, fileName or showHost is missing or the host is not allowed) and
    // the HTTP client's errors (time limits, refused statuses) unchanged.
    QCoro::Task<QString> uploadToOss(QString filePath, AliImgTokenBean token);

private:
    QCoro::Task<AliImgTokenBean> token(const char *path, bool withSuffix);

    std::shared_ptr<platform::HttpClient> apiClient_;
    Options options_;
};

inline const platform::Provider<std::shared_ptr<AliOssUploadService>> aliOssUploadServiceProvider{
    [](platform::Ref &ref) { return std::make_shared<AliOssUploadService>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "aliOssUploadServiceProvider"}};

} // namespace movra::shared

/*
 * Uploads a local file in two steps: a GET through the API client fetches an authorisation, then
 * uploadToOss() posts the file as a multipart form to the host named in it. The purpose-specific
 * upload methods differ only in the endpoint they ask. The feedback authorisation has no such
 * method here, so its caller passes it to uploadToOss() directly.
 */
#include "shared/upload/ali_oss_upload_service.h"

#include "core/outside_address/outside_address_rule.h"

#include "core/network/api_http_clients.h"
#include "core/network/data_response.h"

#include <QFileInfo>

namespace movra::shared {

OssUploadError::OssUploadError() : std::runtime_error("上传失败") {}

QString OssUploadError::message() const
{
    return QStringLiteral("上传失败");
}

AliOssUploadService::Options AliOssUploadService::defaultOptions()
{
    Options options;
    options.allowLoopbackHttp = core::buildAllowsLoopbackHttp();
    return options;
}

AliOssUploadService::AliOssUploadService(std::shared_ptr<platform::HttpClient> apiClient, Options options)
    : apiClient_(std::move(apiClient)), options_(options)
{
}

// The path is a bare pointer whose characters must stay valid until the request is built; the
// callers below pass string literals.
QCoro::Task<AliImgTokenBean> AliOssUploadService::token(const char *path, bool withSuffix)
{
    const std::shared_ptr<platform::HttpClient> client = apiClient_;
    platform::QueryParams query;
    if (withSuffix)
        query.emplace_back(QStringLiteral("fileSuffix"), nullptr); // no caller gives one; left out
    const platform::HttpResponse response = co_await client->get(QString::fromLatin1(path), std::move(query));
    platform::Json envelope = core::ApiHttpClients::envelopeOf(response);
    co_return core::DataResponse<AliImgTokenBean>::fromJson(envelope).data;
}

QCoro::Task<AliImgTokenBean> AliOssUploadService::getBookSearchFileToken()
{
    return token("ali-oss/getBookSearchFileToken", false);
}

QCoro::Task<AliImgTokenBean> AliOssUploadService::getAliAvatarFileToken()
{
    return token("ali-oss/getAliAvatarFileToken", false);
}

QCoro::Task<AliImgTokenBean> AliOssUploadService::getBookCoverBackToken()
{
    return token("ali-oss/getBookCoverBackToken", true);
}

QCoro::Task<AliImgTokenBean> AliOssUploadService::getAliFeedBackToken()
{
    return token("ali-oss/getAliFeedBackToken", true);
}

QCoro::Task<QString> AliOssUploadService::uploadBookSearch(QString filePath)
{
    // Fetched anew for each upload; the service keeps no authorisation between calls.
    AliImgTokenBean authorisation = co_await getBookSearchFileToken();
    co_return co_await uploadToOss(std::move(filePath), std::move(authorisation));
}

QCoro::Task<QString> AliOssUploadService::uploadAvatar(QString filePath)
{
    AliImgTokenBean authorisation = co_await getAliAvatarFileToken();
    co_return co_await uploadToOss(std::move(filePath), std::move(authorisation));
}

QCoro::Task<QString> AliOssUploadService::uploadBookCover(QString filePath)
{
    AliImgTokenBean authorisation = co_await getBookCoverBackToken();
    co_return co_await uploadToOss(std::move(filePath), std::move(authorisation));
}

QCoro::Task<QString> AliOssUploadService::uploadToOss(QString filePath, AliImgTokenBean token)
{
    // All three are dereferenced below. showHost is needed only for the result, but testing it now
    // avoids storing a file whose address could not be returned.
    if (!token.host || !token.fileName || !token.showHost)
        throw OssUploadError();
    // The host is tested before the form is built, so neither the signature nor the file goes to a
    // refused address.
    if (!core::isAllowedServerAddress(QUrl(*token.host), options_.allowLoopbackHttp))
        throw OssUploadError();

    platform::MultipartForm form;
    form.addField(QStringLiteral("key"), *token.fileName);
    form.addField(QStringLiteral("ossAccessKeyId"), token.accessid.value_or(QString()));
    form.addField(QStringLiteral("policy"), token.policy.value_or(QString()));
    form.addField(QStringLiteral("signature"), token.signature.value_or(QString()));
    // Without this field the storage answers a successful form POST with 204, which the status
    // check below would treat as a failure.
    form.addField(QStringLiteral("success_action_status"), QStringLiteral("200"));
    form.addField(QStringLiteral("callback"), token.callback.value_or(QString()));
    // The file must stay the last part, since the storage ignores form fields that follow it.
    form.addFileFromPath(QStringLiteral("file"), QFileInfo(filePath).fileName(), "application/octet-stream", filePath);

    platform::HttpClientOptions clientOptions;
    clientOptions.connectTimeout = options_.connectTimeout;
    clientOptions.sendTimeout = options_.sendTimeout;
    clientOptions.receiveTimeout = options_.receiveTimeout;
    // Closed when this frame ends, whatever the outcome.
    const auto client = std::make_shared<platform::HttpClient>(std::move(clientOptions));
    platform::HttpBody body = std::move(form);
    const platform::HttpResponse response = co_await client->post(*token.host, std::move(body));
    if (response.statusCode != 200)
        throw OssUploadError();
    // Joined without a separator, so any slash between the two must already be in the values:
    // "host/" and "a.png" give "host/a.png".
    co_return *token.showHost + *token.fileName;
}

} // namespace movra::shared

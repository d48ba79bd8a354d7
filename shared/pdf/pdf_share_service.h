#pragma once

// Shares a PDF export into the messaging app: downloads it into the
// application's private cache folder under a readable name and hands the
// file to the messaging app's share sheet. Dormant on the desktop:
// isShareSupported() is false there, so the PDF dialog shows only "复制链接"
// (copyLink), and the messaging app's plug-in channel has no answer anyway.

#include "shared/utils/we_chat_service.h"

#include "core/network/api/api_providers.h"
#include "platform/http/http_client.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>

namespace movra::shared {

class PdfShareService
{
public:
    static constexpr const char *kInvalidAddress = "PDF 地址无效，请稍后重试";
    static constexpr const char *kNotInstalled = "请安装微信";
    static constexpr const char *kDownloadFailed = "文件下载失败，请检查网络后重试";
    static constexpr const char *kShareFailed = "暂时无法打开微信，请稍后重试";

    // Gives the folder below which "pdf_share" is made.
    using FolderLookup = std::function<QString()>;

    struct Options
    {
        FolderLookup folder; // empty: the application's cache folder
        bool allowLoopbackHttp = false;
    };
    static Options defaultOptions();

    PdfShareService(std::shared_ptr<platform::HttpClient> pdfClient, std::shared_ptr<WeChatService> weChat,
                    Options options = defaultOptions());

    // Whether this platform offers the share action: never on the desktop.
    static bool isShareSupported();

    // Completes when the share sheet was opened. Fails with ResponseError
    // code -1 and one of the texts above; errors of the messaging app's
    // channel itself (WeChatSdkError) pass through. Only https addresses
    // are downloaded (loopback http in develop builds).
    QCoro::Task<void> share(QString address, QString title);

    // "复制链接": puts the trimmed address on the clipboard; false for an
    // empty address or when there is no clipboard.
    static bool copyLink(const QString &address);

private:
    QCoro::Task<QString> download(QString address, QString fileName);

    std::shared_ptr<platform::HttpClient> pdfClient_;
    std::shared_ptr<WeChatService> weChat_;
    Options options_;
};

inline const platform::Provider<std::shared_ptr<PdfShareService>> pdfShareServiceProvider{
    [](platform::Ref &ref) {
        return std::make_shared<PdfShareService>(ref.watch(core::pdfDownloadHttpClientProvider),
                                                 ref.watch(weChatServiceProvider));
    },
    {.name = "pdfShareServiceProvider"}};

} // namespace movra::shared

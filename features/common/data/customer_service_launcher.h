#pragma once

// Opens the maker's customer service in the messaging app: a mini program
// page or the customer-service chat. When the messaging app is missing the
// answer is false; on the desktop every call fails with the SDK's
// WeChatSdkError (no plug-in answers), and callers show their fallbacks.

#include "shared/utils/we_chat_service.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>

namespace movra::features::common {

class CustomerServiceLauncher
{
public:
    explicit CustomerServiceLauncher(std::shared_ptr<shared::WeChatService> weChat);

    QCoro::Task<bool> isWeChatInstalled();

    // Opens the released mini program `userName` at pagePath + "?kfImage=" +
    // the image code + "&domainId=" + the stored domain key (each empty when
    // absent). The domain key is always percent-encoded; the image code fully
    // when encodeKfImage is set, otherwise only where it would break the
    // query ("&", "#", "+", blanks, controls, non-ASCII), so that an already
    // encoded code passes unchanged.
    QCoro::Task<bool> launchKfMiniProgram(QString userName, std::optional<QString> kfImage, QString pagePath,
                                          bool encodeKfImage = false);

    QCoro::Task<bool> openCustomerServiceChat(QString url);

    // The mini-program path built as above, from a given domain key.
    static QString kfMiniProgramPath(const QString &pagePath, const std::optional<QString> &kfImage,
                                     const std::optional<QString> &domainKey, bool encodeKfImage);

private:
    std::shared_ptr<shared::WeChatService> weChat_;
};

inline const platform::Provider<std::shared_ptr<CustomerServiceLauncher>> customerServiceLauncherProvider{
    [](platform::Ref &ref) {
        return std::make_shared<CustomerServiceLauncher>(ref.watch(shared::weChatServiceProvider));
    },
    {.name = "customerServiceLauncherProvider"}};

} // namespace movra::features::common

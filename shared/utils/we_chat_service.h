#pragma once

// The messaging app's open SDK, reached over the plug-in channel
// "movra/wechat": registering the application, the installed check, mini
// programs, the customer-service chat and sharing a file into a chat. No
// plug-in of the desktop build answers the channel, so every operation
// fails there with a WeChatSdkError that says "not implemented"; callers
// fall back to their own messages. UI thread only.

#include "platform/json/json.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

namespace movra::platform {
class Messenger;
}

namespace movra::shared {

// A failed SDK call: the channel has no answer here (notImplemented), or
// the SDK reported an error.
class WeChatSdkError : public std::runtime_error
{
public:
    WeChatSdkError(std::string method, bool notImplemented, std::string detail = {});

    const std::string &method() const { return method_; }
    bool notImplemented() const { return notImplemented_; }

private:
    std::string method_;
    bool notImplemented_;
};

class WeChatService
{
public:
    static constexpr const char *kChannel = "movra/wechat";

    // Which build of a mini program to open.
    enum MiniProgramType { release = 0, test = 1, preview = 2 };

    // Over `messenger`, which must outlive the service; none answers every
    // call as not implemented.
    explicit WeChatService(platform::Messenger *messenger);

    // The messenger the provider's services use; set once by the
    // application's start (none until then).
    static void setDefaultMessenger(platform::Messenger *messenger);
    static platform::Messenger *defaultMessenger();

    // Registers the application with the SDK unless an earlier registration
    // succeeded; the SDK's answer becomes isRegistered().
    QCoro::Task<void> registerApp();
    bool isRegistered() const { return registered_; }

    QCoro::Task<bool> isWeChatInstalled();
    // Opens the mini program `userName` at `path`; types other than test
    // and preview open the released version.
    QCoro::Task<bool> launchMiniProgram(QString path, QString userName, int type = release);
    // Opens the configured customer-service chat at `url`.
    QCoro::Task<bool> openCustomerServiceChat(QString url);
    // Shares a local file into a one-to-one chat, with the title and an empty
    // description; the suffix is taken from the path.
    QCoro::Task<bool> shareFile(QString path, QString title);

    // The build's configuration values.
    static QString appId();
    static QString universalLink();
    static QString corpId();

private:
    QCoro::Task<bool> call(std::string method, platform::Json arguments);

    platform::Messenger *messenger_;
    bool registered_ = false;
};

// One service per scope, over the default messenger.
inline const platform::Provider<std::shared_ptr<WeChatService>> weChatServiceProvider{
    [](platform::Ref &) { return std::make_shared<WeChatService>(WeChatService::defaultMessenger()); },
    {.name = "weChatServiceProvider"}};

} // namespace movra::shared

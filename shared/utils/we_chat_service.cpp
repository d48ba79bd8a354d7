/*
 * Sends SDK requests as named method calls over one platform channel and turns the answers into
 * bools or a WeChatSdkError. The public operations build their JSON arguments and go through
 * call(), which alone interprets the response. Registration keeps its result in the service, but
 * the other operations run without consulting it.
 */
#include "shared/utils/we_chat_service.h"

#include "we_chat_build_settings.h"

#include "core/web/web_hosts.h"
#include "platform/channels/method_channel.h"

#include <QFileInfo>

namespace movra::shared {

namespace {

// Not owned. A service copies this pointer when the provider creates it, so setting it later
// leaves existing services unchanged.
platform::Messenger *g_defaultMessenger = nullptr;

// For example, shareFile with the detail "E1 denied" gives "WeChat SDK call shareFile failed: E1
// denied".
std::string describe(const std::string &method, bool notImplemented, const std::string &detail)
{
    std::string text = "WeChat SDK call " + method + (notImplemented ? " is not implemented" : " failed");
    if (!detail.empty())
        text += ": " + detail;
    return text;
}

} // namespace

// The base is initialised first, so describe() reads method before it is moved into method_.
WeChatSdkError::WeChatSdkError(std::string method, bool notImplemented, std::string detail)
    : std::runtime_error(describe(method, notImplemented, detail)), method_(std::move(method)),
      notImplemented_(notImplemented)
{
}

WeChatService::WeChatService(platform::Messenger *messenger) : messenger_(messenger) {}

void WeChatService::setDefaultMessenger(platform::Messenger *messenger)
{
    g_defaultMessenger = messenger;
}

platform::Messenger *WeChatService::defaultMessenger()
{
    return g_defaultMessenger;
}

QString WeChatService::appId()
{
    return QStringLiteral(MOVRA_WECHAT_APP_ID);
}

QString WeChatService::universalLink()
{
    return core::WebHosts::maker() + QStringLiteral("/app/ios/");
}

QString WeChatService::corpId()
{
    return QStringLiteral(MOVRA_WECHAT_CORP_ID);
}

QCoro::Task<bool> WeChatService::call(std::string method, platform::Json arguments)
{
    // Thrown inside the coroutine, so it reaches the caller when the task is awaited.
    if (!messenger_)
        throw WeChatSdkError(method, true);
    const platform::MethodChannel channel(*messenger_, kChannel);
    const platform::MethodResponse response = co_await channel.invoke(method, std::move(arguments));
    if (response.isNotImplemented())
        throw WeChatSdkError(method, true);
    if (response.isError())
        throw WeChatSdkError(method, false, response.error().code + " " + response.error().message);
    // A successful answer that is not a boolean counts as false instead of making get<bool>()
    // throw.
    co_return response.value().is_boolean() && response.value().get<bool>();
}

QCoro::Task<void> WeChatService::registerApp()
{
    if (registered_)
        co_return;
    platform::Json arguments = {{"appId", appId().toStdString()},
                                {"doOnIOS", true},
                                {"doOnAndroid", true},
                                {"universalLink", universalLink().toStdString()}};
    // If the call throws or answers false, registered_ stays false and the next registerApp()
    // tries again.
    registered_ = co_await call("registerApi", std::move(arguments));
}

QCoro::Task<bool> WeChatService::isWeChatInstalled()
{
    co_return co_await call("isWeChatInstalled", nullptr);
}

QCoro::Task<bool> WeChatService::launchMiniProgram(QString path, QString userName, int type)
{
    // Type 1 or 2 passes through; 0, 7 or -1 becomes 0.
    const int miniProgramType = (type == test || type == preview) ? type : release;
    platform::Json arguments = {{"username", userName.toStdString()},
                                {"path", path.toStdString()},
                                {"miniProgramType", miniProgramType}};
    co_return co_await call("launchMiniProgram", std::move(arguments));
}

QCoro::Task<bool> WeChatService::openCustomerServiceChat(QString url)
{
    platform::Json arguments = {{"corpId", corpId().toStdString()}, {"url", url.toStdString()}};
    co_return co_await call("openCustomerServiceChat", std::move(arguments));
}

QCoro::Task<bool> WeChatService::shareFile(QString path, QString title)
{
    // Only the part after the last dot: notes.tar.gz gives gz, and a name without a dot gives an
    // empty suffix.
    const QString suffix = QFileInfo(path).suffix();
    platform::Json arguments = {{"path", path.toStdString()},
                                {"suffix", suffix.toStdString()},
                                {"title", title.toStdString()},
                                {"description", ""},
                                {"scene", "session"}};
    co_return co_await call("shareFile", std::move(arguments));
}

} // namespace movra::shared

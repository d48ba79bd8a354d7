/*
 * Drives the SDK's login screen over two method channels, one for calls out and one for events in.
 * init() installs the event handler, login() asks for the screen and a token, and the token
 * arrives later as an event, which handleToken() passes to the token action before it closes the
 * screen. The messenger has to be set before init(): that function does its work once, and without
 * a messenger it installs no handler yet still marks the service initialised.
 */
#include "features/account/login/umeng_verify_service.h"

#include "features/account/login/umeng_login_ui_config.h"
#include "login_build_settings.h"

#include "platform/channels/messenger.h"
#include "platform/channels/method_channel.h"

namespace movra::features::account {

namespace {

// Codes compare equal whether they arrive as text or as numbers: 600000 and "600000" give the same
// string. A missing key, a null or an event that is no object gives an empty string; other values
// give their JSON text.
QString textOf(const platform::Json &event, const char *key)
{
    if (!event.is_object() || !event.contains(key))
        return {};
    const platform::Json &value = event.at(key);
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

bool hasValue(const platform::Json &event, const char *key)
{
    return event.is_object() && event.contains(key) && !event.at(key).is_null();
}

} // namespace

UmengVerifyService &UmengVerifyService::instance()
{
    static UmengVerifyService service;
    return service;
}

UmengVerifyService::UmengVerifyService() = default;
UmengVerifyService::~UmengVerifyService() = default;

void UmengVerifyService::setMessenger(platform::Messenger *messenger)
{
    // The event channel is bound to the previous messenger, so it is dropped before the pointer
    // changes. Only init() creates it.
    events_.reset();
    messenger_ = messenger;
}

void UmengVerifyService::setTokenAction(TokenAction action)
{
    tokenAction_ = std::move(action);
}

QString UmengVerifyService::currentAppKey() const
{
    return QStringLiteral(MOVRA_BUILD_UMENG_VERIFY_APP_KEY);
}

QCoro::Task<void> UmengVerifyService::init()
{
    if (initStarted_)
        co_return;
    // Set before the first suspension, so a second call made while the SDK's answer is pending
    // returns at once. isInitialized() turns true only after that answer.
    initStarted_ = true;
    if (messenger_) {
        events_ = std::make_unique<platform::MethodChannel>(*messenger_, kEventChannel);
        events_->setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            if (call.method == "onTokenEvent")
                handleToken(call.arguments);
            else if (call.method == "onUIClick")
                handleUIClick(call.arguments);
            else
                return reply.notImplemented();
            reply.success();
        });
        const platform::MethodChannel channel(*messenger_, kChannel);
        // Answered "not implemented" where no SDK is present.
        std::string method = "setAuthSDKInfo";
        platform::Json arguments{{"secret", std::string(MOVRA_BUILD_UMENG_VERIFY_SECRET)}};
        co_await channel.invoke(std::move(method), std::move(arguments));
    }
    initialized_ = true;
}

QCoro::Task<void> UmengVerifyService::login(const core::AppGradients &gradients)
{
    invokeWithoutWaiting("accelerateLoginPage", nullptr);
    invokeWithoutWaiting("getLoginToken", platform::Json{{"config", buildUmengLoginUIConfig(gradients)}});
    co_return;
}

QCoro::Task<void> UmengVerifyService::quitPage()
{
    if (!messenger_)
        co_return;
    const platform::MethodChannel channel(*messenger_, kChannel);
    std::string method = "quitLoginPage";
    platform::Json arguments{{"animated", true}};
    co_await channel.invoke(std::move(method), std::move(arguments));
}

void UmengVerifyService::invokeWithoutWaiting(const char *method, platform::Json arguments) const
{
    if (!messenger_)
        return;
    const platform::MethodChannel channel(*messenger_, kChannel);
    channel.invoke(method, std::move(arguments), [](const platform::MethodResponse &) {});
}

void UmengVerifyService::handleToken(const platform::Json &event)
{
    // A null "resultCode" counts as absent and "code" is read instead; an empty string there
    // counts as present.
    const QString code = hasValue(event, "resultCode") ? textOf(event, "resultCode") : textOf(event, "code");
    if (code != QLatin1String(kTokenSuccessCode))
        return;
    const QString token = textOf(event, "token");
    if (token.isEmpty())
        return;
    if (tokenAction_) {
        // A copy, because the action may call setTokenAction() and replace the member while it is
        // still running.
        const TokenAction action = tokenAction_;
        action(token);
    }
    // Not awaited: a QCoro task starts at once and runs on after its Task object is dropped.
    quitPage();
}

void UmengVerifyService::handleUIClick(const platform::Json &event)
{
    const QString code = textOf(event, "code");
    if (code == QLatin1String("500000") || code == QLatin1String("200000"))
        quitPage();
}

void UmengVerifyService::resetForTests()
{
    events_.reset();
    messenger_ = nullptr;
    tokenAction_ = {};
    initStarted_ = false;
    initialized_ = false;
}

} // namespace movra::features::account

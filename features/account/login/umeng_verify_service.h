#pragma once

// One-click login with the device's own phone number through the
// number-verification SDK, reached over the method channel
// "movra/umeng_verify". Only platforms that ship the SDK answer that
// channel; the login page starts this service only when the analytics
// service is initialised, which the desktop build never does. UI thread only.

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>

namespace movra::platform {
class Messenger;
class MethodChannel;
} // namespace movra::platform
namespace movra::core {
class AppGradients;
}

namespace movra::features::account {

class UmengVerifyService
{
public:
    // Calls to the SDK, and the SDK's events ("onTokenEvent", "onUIClick").
    static constexpr const char *kChannel = "movra/umeng_verify";
    static constexpr const char *kEventChannel = "movra/umeng_verify_events";
    // The only token event that carries a login token.
    static constexpr const char *kTokenSuccessCode = "600000";

    using TokenAction = std::function<void(const QString &token)>;

    static UmengVerifyService &instance();
    ~UmengVerifyService();

    // The messenger the SDK's channel is reached over; none (the default)
    // is a platform without the SDK: every call is answered as not
    // implemented. It must outlive the service's use.
    void setMessenger(platform::Messenger *messenger);

    // The login page's token handler while it is shown; none drops tokens.
    void setTokenAction(TokenAction action);
    bool hasTokenAction() const { return static_cast<bool>(tokenAction_); }

    // Only the first call: listens to the SDK's events, hands it the
    // authentication secret and marks the service initialised.
    QCoro::Task<void> init();
    bool isInitialized() const { return initialized_; }
    // Asks the SDK to prepare its screen, then for a token with that screen;
    // waits for neither answer.
    QCoro::Task<void> login(const core::AppGradients &gradients);
    // Closes the SDK's screen (animated).
    QCoro::Task<void> quitPage();
    QString currentAppKey() const;

    // A token event: "resultCode" (or "code") "600000" with a non-empty
    // "token" goes to the token action and closes the SDK's screen.
    void handleToken(const platform::Json &event);
    // A screen event: "code" "500000" or "200000" closes the SDK's screen.
    void handleUIClick(const platform::Json &event);

    // Back to a new service (tests).
    void resetForTests();

private:
    UmengVerifyService();

    void invokeWithoutWaiting(const char *method, platform::Json arguments) const;

    platform::Messenger *messenger_ = nullptr;
    std::unique_ptr<platform::MethodChannel> events_;
    TokenAction tokenAction_;
    bool initStarted_ = false;
    bool initialized_ = false;
};

} // namespace movra::features::account

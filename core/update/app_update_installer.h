#pragma once

// Installs an offered update. Only the phone platforms can install; this
// build fails every installation with UnsupportedPlatformError. The native
// installer call and the store link are kept for a phone build.

#include "core/update/app_update_bean.h"

#include "platform/async/cancel_token.h"
#include "platform/http/http_client.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace movra::platform {
class Messenger;
}

namespace movra::core {

// "不支持的平台"
class UnsupportedPlatformError : public std::runtime_error
{
public:
    UnsupportedPlatformError();
};

class AppUpdateInstaller
{
public:
    static constexpr const char *kChannel = "movra/app_update";

    // Over `messenger` (none: the native installer is missing); the messenger
    // must outlive the installer.
    explicit AppUpdateInstaller(platform::Messenger *messenger = nullptr);
    AppUpdateInstaller(const AppUpdateInstaller &) = delete;
    AppUpdateInstaller &operator=(const AppUpdateInstaller &) = delete;
    // Closes the download client, cancelling anything in flight.
    virtual ~AppUpdateInstaller();

    // Always fails here with UnsupportedPlatformError.
    virtual QCoro::Task<void> update(AppUpdateBean update, platform::CancelToken token);

    // "installApk" with {"path"} on the channel; throws std::runtime_error
    // when the platform does not answer or refuses.
    QCoro::Task<void> nativeInstall(QString path);
    // Opens a store address with the system's URL launcher.
    QCoro::Task<bool> launchStore(QString address);

private:
    platform::Messenger *messenger_;
    // For downloading a package on a phone build (receive limit 300 s).
    std::unique_ptr<platform::HttpClient> client_;
};

} // namespace movra::core

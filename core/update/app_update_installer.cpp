/*
 * Holds the steps for installing an update: the update itself, the call to the native installer
 * and the opening of a store address. On this platform update() ends in an error, which the caller
 * receives when it awaits the task.
 */
#include "core/update/app_update_installer.h"

#include "core/web/external_url_launcher.h"
#include "platform/channels/method_channel.h"

namespace movra::core {

UnsupportedPlatformError::UnsupportedPlatformError() : std::runtime_error("不支持的平台") {}

// The receive timeout of 300,000 ms gives a download five minutes.
AppUpdateInstaller::AppUpdateInstaller(platform::Messenger *messenger)
    : messenger_(messenger),
      client_(std::make_unique<platform::HttpClient>(
          platform::HttpClientOptions{.receiveTimeout = platform::Millis(300'000)}))
{
}

AppUpdateInstaller::~AppUpdateInstaller() = default;

QCoro::Task<void> AppUpdateInstaller::update(AppUpdateBean, platform::CancelToken token)
{
    // Checked first, so a cancelled call reports the cancellation and not the unsupported
    // platform.
    token.throwIfCancelled();
    throw UnsupportedPlatformError();
    // Never reached, but it makes the function a coroutine, so the throw is delivered through the
    // task.
    co_return;
}

QCoro::Task<void> AppUpdateInstaller::nativeInstall(QString path)
{
    if (!messenger_)
        throw std::runtime_error("the native installer is missing");
    const platform::MethodChannel channel(*messenger_, kChannel);
    platform::Json arguments{{"path", path.toStdString()}};
    const platform::MethodResponse response = co_await channel.invoke("installApk", std::move(arguments));
    // A response that is neither success nor error is reported as a missing installer.
    if (!response.isSuccess())
        throw std::runtime_error(response.isError() ? "the native installer failed: " + response.error().message
                                                    : std::string("the native installer is missing"));
}

QCoro::Task<bool> AppUpdateInstaller::launchStore(QString address)
{
    co_return co_await ExternalUrlLauncher::open(std::move(address));
}

} // namespace movra::core

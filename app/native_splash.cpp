#include "app/native_splash.h"

#include "core/device/app_platform.h"
#include "platform/channels/method_channel.h"
#include "platform/engine_host/engine_host.h"

namespace movra::app {

QCoro::Task<void> NativeSplash::dismiss(platform::Messenger &messenger)
{
    if (!core::AppPlatform::isDesktop())
        co_return;
    platform::MethodChannel channel(messenger, platform::kSplashChannel);
    // Every answer is fine: success, no handler, or a platform error.
    co_await channel.invoke(platform::kSplashDismissMethod);
}

} // namespace movra::app

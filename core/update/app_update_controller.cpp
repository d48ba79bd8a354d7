/*
 * Checks for an app update and runs its installation. build() turns the server's answer into the
 * state, and updateNow() moves that state to installing and then to finished or failed. Both share
 * running_, whose token lets disposal cancel an installation in progress.
 */
#include "core/update/app_update_controller.h"

#include "core/device/app_device_info_service.h"
#include "core/device/app_package_info_service.h"
#include "core/device/app_platform.h"
#include "core/logger/app_log.h"

namespace movra::core {

const platform::Provider<QString> appUpdatePlatformProvider{[](platform::Ref &) { return AppPlatform::platformName(); },
                                                            {.name = "appUpdatePlatformProvider"}};

const platform::Provider<AppUpdateParamsSource> appUpdateParamsProvider{
    [](platform::Ref &) -> AppUpdateParamsSource {
        return []() -> QCoro::Task<JudgeAppUpdateParams> {
            // The package information must be loaded before the parameters are built from it.
            co_await AppPackageInfoService::initialize();
            co_return co_await AppDeviceInfoService::judgeAppUpdateParams();
        };
    },
    {.name = "appUpdateParamsProvider"}};

QCoro::Task<AppUpdateState> AppUpdateController::build()
{
    // Captures the shared pointer instead of this, so the callback does not depend on the
    // controller's lifetime.
    ref().onDispose([running = running_] {
        if (*running)
            (*running)->cancel();
    });
    const QString platformName = ref().watch(appUpdatePlatformProvider);
    if (platformName != QLatin1String("ios") && platformName != QLatin1String("android"))
        co_return AppUpdateState{};

    const AppUpdateParamsSource params = ref().read(appUpdateParamsProvider);
    const std::shared_ptr<AppUpdateRepository> repository = ref().read(appUpdateRepositoryProvider);
    const JudgeAppUpdateParams values = co_await params();
    const DataResponse<AppUpdateBean> response = co_await repository->check(values);
    AppUpdateState state;
    // A missing canUpdate compares unequal to 1, so it offers nothing.
    if (response.data.canUpdate == 1)
        state.update = response.data;
    co_return state;
}

QCoro::Task<bool> AppUpdateController::updateNow()
{
    // Keeps the controller alive while the coroutine is suspended.
    const auto self = retain();
    const AppUpdateState *current = state().valueOrNull();
    if (!current || !current->update || current->installing)
        co_return false;
    // Copied because current points into the state that the next line replaces.
    const AppUpdateBean update = *current->update;
    // Set before the first suspension, so a second call sees installing and returns false.
    setState(platform::AsyncValue<AppUpdateState>::data({update, true, std::nullopt}));
    const platform::CancelToken token;
    *running_ = token;
    const std::shared_ptr<AppUpdateInstaller> installer = ref().read(appUpdateInstallerProvider);

    std::exception_ptr error;
    try {
        co_await installer->update(update, token);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        AppLog::error(QStringLiteral("app更新"), error);
    // The controller may have been disposed during the installation; its state must then be left
    // alone.
    if (!mounted())
        co_return false;
    running_->reset();
    if (!error) {
        setState(platform::AsyncValue<AppUpdateState>::data({update, false, std::nullopt}));
        co_return true;
    }
    // The update stays in the state, so the user can try again after the error.
    setState(platform::AsyncValue<AppUpdateState>::data({update, false, QString::fromUtf8(kInstallFailed)}));
    co_return false;
}

} // namespace movra::core

#pragma once

// The app-update check and installation. Only the phone platforms ask the
// server: on this platform ("windows") the state holds no update and no
// request is made, and an installation fails with "不支持的平台".

#include "core/update/app_update_bean.h"
#include "core/update/app_update_installer.h"
#include "core/update/app_update_repository.h"

#include "core/device/judge_app_update_params.h"
#include "core/network/api/api_providers.h"
#include "platform/async/cancel_token.h"
#include "platform/state/provider.h"

#include <functional>
#include <memory>
#include <optional>

namespace movra::core {

// The platform text of the version check: "windows" in this build.
extern const platform::Provider<QString> appUpdatePlatformProvider;

// Loads the package information, then gives the version-check parameters.
using AppUpdateParamsSource = std::function<QCoro::Task<JudgeAppUpdateParams>()>;
extern const platform::Provider<AppUpdateParamsSource> appUpdateParamsProvider;

inline const platform::Provider<std::shared_ptr<AppUpdateRepository>> appUpdateRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<AppUpdateRepository>(ref.watch(apiHttpClientProvider)); },
    {.name = "appUpdateRepositoryProvider"}};

// Its download client is closed when the provider goes away.
inline const platform::Provider<std::shared_ptr<AppUpdateInstaller>> appUpdateInstallerProvider{
    [](platform::Ref &) { return std::make_shared<AppUpdateInstaller>(); },
    {.autoDispose = true, .name = "appUpdateInstallerProvider"}};

class AppUpdateController : public platform::AsyncNotifier<AppUpdateState>
{
public:
    static constexpr const char *kInstallFailed = "更新失败，请重试";

    // Asks the server on the phone platforms only; an update is offered
    // when canUpdate is 1.
    QCoro::Task<AppUpdateState> build() override;

    // Installs the offered update; true when the installation finished.
    // False at once without an offered update or while one runs; false
    // with the state's error message when it failed.
    QCoro::Task<bool> updateNow();

private:
    // The running installation's token, shared with the disposal callback.
    std::shared_ptr<std::optional<platform::CancelToken>> running_ =
        std::make_shared<std::optional<platform::CancelToken>>();
};

inline const platform::AsyncNotifierProvider<AppUpdateController> appUpdateControllerProvider{
    {.name = "appUpdateControllerProvider"}};

} // namespace movra::core

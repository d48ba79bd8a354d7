/*
 * Holds the package information in one process-wide state. initialize() fills it through the
 * loader, sharing a load in flight, and the getters read it without waiting. Until a load
 * succeeds, requiredInfo() throws and the text getters return empty texts.
 */
#include "core/device/app_package_info_service.h"

#include "platform/async/shared_future.h"

#include "app_package_settings.h"

#include <optional>

namespace movra::core {

namespace {

struct PackageState
{
    std::optional<AppPackageInfo> info;
    platform::SingleFlight<void> load;
    AppPackageInfoService::Loader loader;
};

PackageState &state()
{
    static PackageState value;
    return value;
}

QCoro::Task<AppPackageInfo> loadBuildInfo()
{
    co_return AppPackageInfoService::buildInfo();
}

QCoro::Task<void> loadAndKeep()
{
    auto &s = state();
    // A copy, because setLoader() may replace the stored loader while this load is suspended, and
    // a lambda coroutine needs its captures until it ends.
    const auto loader = s.loader ? s.loader : AppPackageInfoService::Loader(loadBuildInfo);
    AppPackageInfo info = co_await loader();
    // Reached after a successful load; a loader that throws leaves info unset, so the next
    // initialize() tries again.
    state().info = std::move(info);
}

} // namespace

AppPackageInfoNotReady::AppPackageInfoNotReady()
    : std::logic_error("App package information is not ready")
{
}

QCoro::Task<void> AppPackageInfoService::initialize()
{
    if (isLoaded())
        co_return;
    co_await state().load.run(loadAndKeep);
}

bool AppPackageInfoService::isLoaded()
{
    return state().info.has_value();
}

AppPackageInfo AppPackageInfoService::requiredInfo()
{
    if (!isLoaded())
        throw AppPackageInfoNotReady();
    return *state().info;
}

QString AppPackageInfoService::appName()
{
    return isLoaded() ? state().info->appName : QString();
}

QString AppPackageInfoService::versionName()
{
    return isLoaded() ? state().info->version : QString();
}

QString AppPackageInfoService::buildNumber()
{
    return isLoaded() ? state().info->buildNumber : QString();
}

AppPackageInfo AppPackageInfoService::buildInfo()
{
    // QStringLiteral needs both build macros to expand to string literals.
    return {
        QStringLiteral("Movra"),
        QStringLiteral("movra"),
        QStringLiteral(MOVRA_BUILD_APP_VERSION),
        QStringLiteral(MOVRA_BUILD_BUILD_NUMBER),
    };
}

void AppPackageInfoService::setLoader(Loader loader)
{
    state().loader = std::move(loader);
    state().info.reset();
}

} // namespace movra::core

/*
 * Keeps one permission service for the whole process and supplies the desktop one, which answers
 * granted without asking.
 */
#include "shared/widgets/pickers/permission_service.h"

namespace movra::shared {

namespace {

// The one slot that instance and setInstance share; it is empty until either fills it.
std::shared_ptr<PermissionService> &installedPermissionService()
{
    static std::shared_ptr<PermissionService> service;
    return service;
}

} // namespace

PermissionService::~PermissionService() = default;

std::shared_ptr<PermissionService> PermissionService::instance()
{
    auto &service = installedPermissionService();
    // Runs on first use and again after setInstance was given null, which is how the desktop
    // service returns.
    if (!service)
        service = std::make_shared<DesktopPermissionService>();
    return service;
}

void PermissionService::setInstance(std::shared_ptr<PermissionService> service)
{
    installedPermissionService() = std::move(service);
}

QCoro::Task<bool> DesktopPermissionService::isGranted(AppPermission)
{
    co_return true;
}

QCoro::Task<PermissionStatus> DesktopPermissionService::status(AppPermission)
{
    co_return PermissionStatus::granted;
}

QCoro::Task<PermissionStatus> DesktopPermissionService::request(AppPermission)
{
    co_return PermissionStatus::granted;
}

QCoro::Task<void> DesktopPermissionService::openAppSettings()
{
    co_return;
}

} // namespace movra::shared

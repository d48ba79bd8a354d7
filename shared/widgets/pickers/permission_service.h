#pragma once

// The platform's runtime permissions, behind one replaceable service. The
// desktop grants every permission at once; tests install a fake.

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::shared {

enum class AppPermission { camera, microphone };

enum class PermissionStatus { granted, denied, permanentlyDenied, restricted };

class PermissionService
{
public:
    virtual ~PermissionService();

    virtual QCoro::Task<bool> isGranted(AppPermission permission) = 0;
    virtual QCoro::Task<PermissionStatus> status(AppPermission permission) = 0;
    // Asks the pupil; answers the status afterwards.
    virtual QCoro::Task<PermissionStatus> request(AppPermission permission) = 0;
    // Opens the application's page in the system settings.
    virtual QCoro::Task<void> openAppSettings() = 0;

    // The desktop service unless replaced.
    static std::shared_ptr<PermissionService> instance();
    // Null: the desktop service again.
    static void setInstance(std::shared_ptr<PermissionService> service);
};

class DesktopPermissionService final : public PermissionService
{
public:
    QCoro::Task<bool> isGranted(AppPermission permission) override;
    QCoro::Task<PermissionStatus> status(AppPermission permission) override;
    QCoro::Task<PermissionStatus> request(AppPermission permission) override;
    QCoro::Task<void> openAppSettings() override;
};

} // namespace movra::shared

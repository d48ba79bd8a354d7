#pragma once

#include <QSizeF>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::core {

enum class DeviceOrientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };
using DeviceOrientations = std::vector<DeviceOrientation>;

// The platform's preferred-orientation service. A desktop window has no
// orientation, so the default one accepts every request and does nothing.
class OrientationService
{
public:
    virtual ~OrientationService() = default;
    virtual QCoro::Task<void> setPreferredOrientations(DeviceOrientations orientations) = 0;

    static OrientationService &instance();
    // Replaces the process service (tests); nullptr restores the default.
    static void setInstance(std::shared_ptr<OrientationService> service);
};

// True unless the size is phone-sized.
bool supportsWindowRotation(const QSizeF &availableSize);

DeviceOrientations preferredDeviceOrientations(const std::optional<QSizeF> &availableSize, bool forceLandscape);

// Hands the wanted orientations to the platform. Requests reach it one at a
// time in call order; a request equal to the last successful one does
// nothing and yields the pending request. A rejected request is logged and
// never fails the returned task.
QCoro::Task<void> applyDeviceOrientation(bool forceLandscape, std::optional<QSizeF> availableSize = std::nullopt);

// Forgets the last applied list and the pending request (tests).
void resetDeviceOrientationState();

} // namespace movra::core

/*
 * Chooses the allowed orientations from the window size and a landscape wish, and hands them to
 * the orientation service one request at a time. Each new request waits for the one before it
 * through a shared future. The last list that was applied successfully is remembered, so that
 * repeating it costs no new request.
 */
#include "core/layout/device_orientation.h"

#include "core/layout/window_layout.h"
#include "platform/async/shared_future.h"

#include <QLoggingCategory>

namespace movra::core {

Q_LOGGING_CATEGORY(lcOrientation, "movra.orientation")

namespace {

class DesktopOrientationService final : public OrientationService
{
public:
    // Completes at once and changes nothing, so on this service every request succeeds.
    QCoro::Task<void> setPreferredOrientations(DeviceOrientations) override { co_return; }
};

std::shared_ptr<OrientationService> &serviceSlot()
{
    static std::shared_ptr<OrientationService> service = std::make_shared<DesktopOrientationService>();
    return service;
}

QCoro::Task<void> completed() { co_return; }

struct OrientationState
{
    platform::SharedFuture<void> pending{completed()};
    std::optional<DeviceOrientations> lastApplied;
};

OrientationState &state()
{
    static OrientationState s;
    return s;
}

QCoro::Task<void> performRequest(platform::SharedFuture<void> previous, DeviceOrientations list)
{
    // Only the order matters here: a failure of the previous request must not stop this one.
    try {
        co_await previous.get();
    } catch (...) {
    }
    // Keep the service alive across the wait even if a test swaps it.
    auto service = serviceSlot();
    try {
        co_await service->setPreferredOrientations(list);
        // Recorded only after success. A failure is logged and leaves the old value, so asking for
        // the failed list again makes a new request.
        state().lastApplied = std::move(list);
    } catch (const std::exception &e) {
        qCCritical(lcOrientation) << "应用界面方向失败" << e.what();
    } catch (...) {
        qCCritical(lcOrientation) << "应用界面方向失败";
    }
}

} // namespace

OrientationService &OrientationService::instance() { return *serviceSlot(); }

void OrientationService::setInstance(std::shared_ptr<OrientationService> service)
{
    // An empty pointer restores the desktop service, so the slot is not left null for instance()
    // to dereference.
    serviceSlot() = service ? std::move(service) : std::make_shared<DesktopOrientationService>();
}

bool supportsWindowRotation(const QSizeF &availableSize)
{
    return resolveWindowLayout(availableSize) != WindowLayoutMode::phone;
}

DeviceOrientations preferredDeviceOrientations(const std::optional<QSizeF> &availableSize, bool forceLandscape)
{
    using O = DeviceOrientation;
    // The size is tested before the landscape wish, so a phone-sized window stays portrait even
    // when landscape is forced. With an unknown size the wish still wins, and without it the
    // answer is portrait.
    if (availableSize && !supportsWindowRotation(*availableSize))
        return {O::portraitUp};
    if (forceLandscape)
        return {O::landscapeLeft, O::landscapeRight};
    if (!availableSize)
        return {O::portraitUp};
    return {O::portraitUp, O::portraitDown, O::landscapeLeft, O::landscapeRight};
}

QCoro::Task<void> applyDeviceOrientation(bool forceLandscape, std::optional<QSizeF> availableSize)
{
    auto list = preferredDeviceOrientations(availableSize, forceLandscape);
    auto &s = state();
    // The old future is passed into the new request before being replaced, which forms the queue.
    // A list equal to the last applied one starts nothing, and the caller gets the current future.
    if (!s.lastApplied || *s.lastApplied != list)
        s.pending = platform::SharedFuture<void>(performRequest(s.pending, std::move(list)));
    return s.pending.get();
}

void resetDeviceOrientationState()
{
    state().pending = platform::SharedFuture<void>(completed());
    // With nothing remembered, the next call makes a request whatever its list.
    state().lastApplied.reset();
}

} // namespace movra::core

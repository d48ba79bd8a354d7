/*
 * Watches the update state and queues the dialog at most once per host. The constructor subscribes
 * and then reads the present value; both paths meet in stateChanged, where a flag lets only the
 * first offered update through.
 */
#include "app/app_update_host.h"

#include "app/frame_scheduler.h"

#include "core/update/app_update_controller.h"
#include "platform/state/provider.h"

namespace movra::app {

AppUpdateHost::AppUpdateHost(platform::Container &container, FrameScheduler &frames, ShowDialog showDialog)
    : frames_(frames), showDialog_(std::move(showDialog))
{
    subscription_ = container.listen(core::appUpdateControllerProvider,
                                     [this](const platform::AsyncValue<core::AppUpdateState> &state) {
                                         stateChanged(state);
                                     });
    // Also the state it holds now.
    stateChanged(subscription_.read());
}

AppUpdateHost::~AppUpdateHost()
{
    *alive_ = false;
}

void AppUpdateHost::stateChanged(const platform::AsyncValue<core::AppUpdateState> &state)
{
    const core::AppUpdateState *current = state.valueOrNull();
    if (shown_ || !current || !current->update)
        return;
    // Set when the callback is queued, not when the dialog opens, so a second change before that
    // frame cannot queue another.
    shown_ = true;
    // Captures copies instead of this, because the host may be gone when the frame ends; alive
    // then reads false.
    frames_.afterNextFrame([alive = alive_, show = showDialog_, update = *current->update] {
        if (*alive && show)
            show(update);
    });
}

} // namespace movra::app

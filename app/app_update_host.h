#pragma once

// Opens the app-update dialog once per host lifetime, after the frame in
// which the update state first offers an update. The desktop build never
// offers one (the state stays "none"), so the dialog never opens here.
// Made by the root once start-up is ready. UI thread only.

#include "core/update/app_update_bean.h"
#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::app {

class FrameScheduler;

class AppUpdateHost
{
public:
    // Shows the update dialog for the offered update.
    using ShowDialog = std::function<void(const core::AppUpdateBean &update)>;

    AppUpdateHost(platform::Container &container, FrameScheduler &frames, ShowDialog showDialog);
    ~AppUpdateHost();
    AppUpdateHost(const AppUpdateHost &) = delete;
    AppUpdateHost &operator=(const AppUpdateHost &) = delete;

    bool shown() const { return shown_; }

private:
    void stateChanged(const platform::AsyncValue<core::AppUpdateState> &state);

    FrameScheduler &frames_;
    ShowDialog showDialog_;
    // Shared with the frame callback, which runs only while the host lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool shown_ = false;
    platform::Subscription<platform::AsyncValue<core::AppUpdateState>> subscription_;
};

} // namespace movra::app

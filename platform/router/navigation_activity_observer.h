#pragma once

#include "platform/router/navigator_observer.h"

#include <functional>
#include <map>

namespace movra::platform {

// Calls its listeners after every push (pages, dialogs and popups alike).
class NavigationActivityObserver : public NavigatorObserver
{
public:
    using Listener = std::function<void()>;

    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);

    void didPush(NavigatorRoute &route, NavigatorRoute *previous) override;

private:
    std::map<int, Listener> listeners_;
    int nextId_ = 0;
};

} // namespace movra::platform

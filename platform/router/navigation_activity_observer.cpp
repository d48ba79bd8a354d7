/*
 * Keeps callbacks under rising ids and runs them in that order on each push.
 */
#include "platform/router/navigation_activity_observer.h"

#include <vector>

namespace movra::platform {

int NavigationActivityObserver::addListener(Listener listener)
{
    listeners_.emplace(++nextId_, std::move(listener));
    return nextId_;
}

void NavigationActivityObserver::removeListener(int id)
{
    listeners_.erase(id);
}

void NavigationActivityObserver::didPush(NavigatorRoute &, NavigatorRoute *)
{
    // Listeners may add or remove others while running: a removed one is skipped, an added one
    // waits for the next push.
    std::vector<int> ids;
    for (const auto &[id, listener] : listeners_)
        ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end()) {
            auto listener = it->second;
            listener();
        }
    }
}

} // namespace movra::platform

/*
 * Gives each notification an empty body, so that an observer overrides just those it needs.
 */
#include "platform/router/navigator_observer.h"

namespace movra::platform {

NavigatorObserver::~NavigatorObserver() = default;
void NavigatorObserver::didPush(NavigatorRoute &, NavigatorRoute *) {}
void NavigatorObserver::didPop(NavigatorRoute &, NavigatorRoute *) {}
void NavigatorObserver::didReplace(NavigatorRoute &, NavigatorRoute &) {}
void NavigatorObserver::didRemove(NavigatorRoute &, NavigatorRoute *) {}

} // namespace movra::platform

/*
 * Defines the navigator observer's virtual destructor as the default one.
 */
#include "app/apm_navigator_observer.h"

namespace movra::app {

NavigatorObserver::~NavigatorObserver() = default;

} // namespace movra::app

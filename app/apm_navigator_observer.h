#pragma once

// The performance monitor's navigator observer, read by the router. The
// monitor is left out of the desktop build, so the root scope's holder
// carries none; the override stays so the router's wiring is the same.

#include "platform/state/notifier.h"
#include "platform/state/notifier_provider.h"

#include <memory>

namespace movra::app {

// Whatever the router accepts as a navigator observer.
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver();
};

using NavigatorObserverPtr = std::shared_ptr<NavigatorObserver>;

// Its state is exactly the observer it was made with (none by default).
class ApmNavigatorObserverHolder : public platform::Notifier<NavigatorObserverPtr>
{
public:
    explicit ApmNavigatorObserverHolder(NavigatorObserverPtr observer = nullptr) : observer_(std::move(observer)) {}

    NavigatorObserverPtr build(platform::Ref &) override { return observer_; }

private:
    NavigatorObserverPtr observer_;
};

inline const platform::NotifierProvider<ApmNavigatorObserverHolder> apmNavigatorObserverProvider{
    {.name = "apmNavigatorObserverProvider"}};

} // namespace movra::app

#pragma once

#include "platform/router/router.h"
#include "platform/state/notifier.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::router {

// The performance monitor's navigator observer. The monitor is left out of
// the desktop build, so the root scope's holder carries none; its state is
// exactly the observer it was made with.
class ApmNavigatorObserverHolder : public platform::Notifier<std::shared_ptr<platform::NavigatorObserver>>
{
public:
    explicit ApmNavigatorObserverHolder(std::shared_ptr<platform::NavigatorObserver> observer = nullptr)
        : observer_(std::move(observer))
    {}
    std::shared_ptr<platform::NavigatorObserver> build(platform::Ref &) override { return observer_; }

private:
    std::shared_ptr<platform::NavigatorObserver> observer_;
};

inline const platform::NotifierProvider<ApmNavigatorObserverHolder> apmNavigatorObserverProvider{
    {.name = "apmNavigatorObserverProvider"}};

// The one router of a provider container: created on first read, redirecting
// by the login state of authProvider, and re-running the redirect when a
// signed-in user is signed out.
std::shared_ptr<platform::Router> buildAppRouter(platform::Ref &ref);

inline const platform::Provider<std::shared_ptr<platform::Router>> appRouterProvider{
    buildAppRouter, {.name = "appRouterProvider"}};

} // namespace movra::router

#include "router/app_router_provider.h"

#include "core/auth/auth_notifier.h"
#include "router/app_router.h"
#include "router/feature_pages.h"
#include "router/login_redirect.h"

#include <QPointer>

namespace movra::router {

namespace {

// Reads the flag through a reference: copying the whole state trips a false
// "maybe uninitialized" of GCC 12 on its optional texts.
bool loggedIn(const platform::Ref &ref)
{
    if (!ref.isCurrent())
        return false;
    const auto &element = ref.read(core::authProvider.notifier());
    return element.state().isLoggedIn;
}

} // namespace

std::shared_ptr<platform::Router> buildAppRouter(platform::Ref &ref)
{
    AppRouterOptions options;
    options.apmObserver = ref.watch(apmNavigatorObserverProvider);
    options.isLoggedIn = [ref] { return loggedIn(ref); };
    options.logViewer = FeaturePages::find(QString::fromLatin1(kLogViewerLocation)).has_value();
    auto router = createAppRouter(options);
    QPointer<platform::Router> target = router.get();
    ref.listen(core::authProvider, [target](const core::AuthState &previous, const core::AuthState &next) {
        if (target && loginChangeNeedsRefresh(previous.isLoggedIn, next.isLoggedIn))
            target->refresh();
    });
    return router;
}

} // namespace movra::router

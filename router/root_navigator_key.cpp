/*
 * Keeps the attached presenters in order and answers with the newest that still exists.
 */
#include "router/root_navigator_key.h"

#include "platform/router/router_presenter.h"

namespace movra::router {

platform::RouterPresenter *RootNavigatorKey::presenter() const
{
    // A QPointer turns null when its presenter is destroyed; such entries must go before the last
    // is taken.
    presenters_.removeAll(nullptr);
    return presenters_.isEmpty() ? nullptr : presenters_.last().data();
}

platform::Router *RootNavigatorKey::router() const
{
    platform::RouterPresenter *shown = presenter();
    return shown ? shown->router() : nullptr;
}

void RootNavigatorKey::attach(platform::RouterPresenter *presenter)
{
    if (!presenter)
        return;
    // Attaching again moves a presenter to the end without a duplicate.
    presenters_.removeAll(presenter);
    presenters_.append(presenter);
}

RootNavigatorKey &rootNavigatorKey()
{
    static RootNavigatorKey key;
    return key;
}

} // namespace movra::router

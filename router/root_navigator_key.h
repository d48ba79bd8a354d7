#pragma once

#include <QList>
#include <QPointer>

namespace movra::platform {
class Router;
class RouterPresenter;
} // namespace movra::platform

namespace movra::router {

// Names the root navigator as a window shows it: the presenter of the
// newest router view that still exists (showRouter attaches each one).
// Hosts of window-wide views, such as the dialogs, show them over its top
// page through it. UI thread only.
class RootNavigatorKey
{
public:
    // None before a router is shown, or after its view went.
    platform::RouterPresenter *presenter() const;
    platform::Router *router() const;

    void attach(platform::RouterPresenter *presenter);

private:
    mutable QList<QPointer<platform::RouterPresenter>> presenters_;
};

RootNavigatorKey &rootNavigatorKey();

} // namespace movra::router

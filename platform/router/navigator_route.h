#pragma once

#include "platform/router/push_completion.h"
#include "platform/router/router_state.h"

#include <memory>

namespace movra::platform {

class Navigator;

enum class RouteKind {
    page,   // a location's page (or the shell)
    dialog, // a dialog over the pages
    popup,  // bottom sheets, menus and the like
};

// One entry of a navigator's stack.
class NavigatorRoute
{
public:
    NavigatorRoute(RouteKind kind, QString name);

    quint64 id() const { return id_; }
    RouteKind kind() const { return kind_; }
    bool isModal() const { return kind_ != RouteKind::page; }
    // The location path for pages; what the opener chose for modal routes.
    const QString &name() const { return name_; }

    // Pages: the location state and how to make the page.
    RouterState state;
    PageDescriptor page;
    bool isShell = false;

    // The navigator that holds it (none once removed).
    std::shared_ptr<Navigator> navigator() const { return navigator_.lock(); }
    // Completed when the route leaves its navigator.
    const std::shared_ptr<PushCompletion> &completion() const { return completion_; }

private:
    friend class Navigator;

    quint64 id_;
    RouteKind kind_;
    QString name_;
    std::weak_ptr<Navigator> navigator_;
    std::shared_ptr<PushCompletion> completion_ = std::make_shared<PushCompletion>();
};

using RoutePtr = std::shared_ptr<NavigatorRoute>;

} // namespace movra::platform

#pragma once

#include "platform/router/route_observer.h"
#include "router/playback_scope_item.h"

namespace movra::router {

// A playback scope with its own activity; when it follows the route it is
// also inactive while another page covers its page.
class AudioScopeHost : public PlaybackScopeItem, public platform::RouteAware
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool followsRoute READ followsRoute WRITE setFollowsRoute NOTIFY followsRouteChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)

public:
    explicit AudioScopeHost(QQuickItem *parent = nullptr);
    ~AudioScopeHost() override;

    bool followsRoute() const { return followsRoute_; }
    void setFollowsRoute(bool on);
    bool active() const { return active_; }
    void setActive(bool active);
    bool covered() const { return covered_; }

    // Follows `route` (the QML element finds its page's route by itself).
    void followRoute(const platform::RoutePtr &route);

signals:
    void followsRouteChanged();
    void activeChanged();
    void coveredChanged();

protected:
    bool ownActive() const override { return active_ && !(followsRoute_ && covered_); }
    void componentComplete() override;

private:
    void didPushNext() override;
    void didPopNext() override;
    void setCovered(bool covered);

    bool followsRoute_ = false;
    bool active_ = true;
    bool covered_ = false;
};

} // namespace movra::router

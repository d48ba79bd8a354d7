#pragma once

#include "platform/router/app_lifecycle.h"
#include "platform/router/route_observer.h"
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::router {

// Tells a page when it becomes visible again and when it is covered. Put it
// inside a page (QML) and handle onRouteVisible / onRouteHidden:
// - routeHidden: a page was pushed directly above this page's route;
// - routeVisible: the page above was popped (after the frame); for a page
//   that is the first of its navigator (a tab root, or a page opened with
//   go), whenever the router's location becomes its own again (tab switch,
//   return from a page over the shell) and on application resume while its
//   location is current; with visibleOnAppResume, other pages on resume
//   while not covered. Never for the first display, and never twice for
//   one change.
// Dialogs and popups change nothing.
class RouteVisibleAware : public QObject, public QQmlParserStatus, public platform::RouteAware
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool visibleOnAppResume READ visibleOnAppResume WRITE setVisibleOnAppResume NOTIFY
                   visibleOnAppResumeChanged)

public:
    explicit RouteVisibleAware(QObject *parent = nullptr);
    ~RouteVisibleAware() override;

    bool visibleOnAppResume() const { return visibleOnAppResume_; }
    void setVisibleOnAppResume(bool on);

    // What the QML element does when it is complete: follow `route` of
    // `router` (tests call it directly).
    void attach(platform::Router *router, const platform::RoutePtr &route,
                platform::AppLifecycle *lifecycle = &platform::AppLifecycle::instance());

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeVisible();
    void routeHidden();
    void visibleOnAppResumeChanged();

private:
    void didPushNext() override;
    void didPopNext() override;
    void attachShellLocation(platform::Router *router, const platform::RoutePtr &route);
    void checkLocation();
    void becameVisible();

    bool visibleOnAppResume_ = false;
    QPointer<platform::Router> router_;
    QPointer<platform::AppLifecycle> lifecycle_;
    std::weak_ptr<platform::NavigatorRoute> route_;
    QString ownLocation_;
    bool shellActive_ = false;
    bool covered_ = false;
    bool resumeWatched_ = false;
    quint64 visibleCalls_ = 0;
};

} // namespace movra::router

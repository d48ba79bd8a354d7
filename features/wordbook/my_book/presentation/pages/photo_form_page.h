#pragma once

// The page object of a form that reads a photo: the route of its page (the
// loading overlay and the controller go with it, not with the page's late
// destruction), the global loading overlay it shows, and the photo through
// the select-textbook hooks.

#include "platform/async/run_and_report.h"
#include "platform/router/route_observer.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::my_book {

class PhotoFormPage : public QObject, public QQmlParserStatus, public platform::RouteAware
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    ~PhotoFormPage() override;

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }
    void classBegin() override {}

protected:
    // `name` opens its failure lines.
    PhotoFormPage(QString name, QObject *parent);

    platform::Container *container() const;
    // Follows the route of the page item it belongs to, when it has one.
    void followRoute();
    void showOverlay(const char *status);
    void dismissOverlay();
    // The picked photo's path, or none (cancelled, refused); the keyboard
    // closes first. A failing picker throws. The caller checks afterwards
    // that the page is still there.
    QCoro::Task<std::optional<QString>> pickPhoto();
    platform::FailureReport reportAs(const char *flow) const;
    // The route popped: the controller goes.
    virtual void releaseController() = 0;

private:
    void didPop() override;

    QString name_;
    platform::Container *container_ = nullptr;
    bool showsOverlay_ = false;
    bool followsRoute_ = false;
};

} // namespace movra::features::wordbook::my_book

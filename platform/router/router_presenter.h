#pragma once

#include "platform/router/route_page_item.h"
#include "platform/router/router.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;

namespace movra::platform {

// Shows a router in QML: makes the item of each page once, hands the page
// stacks (RouterView, PageStack) their keys, and deletes the items of pages
// that left the router once no stack shows them any more.
class RouterPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(movra::platform::Router *router READ router CONSTANT)

public:
    RouterPresenter(std::shared_ptr<Router> router, QQmlEngine &engine, QObject *parent = nullptr);
    ~RouterPresenter() override;

    // The QML of the view (RouterView).
    static QUrl viewSource();

    Router *router() const { return router_.get(); }
    QQmlEngine &engine() const { return engine_; }

    Q_INVOKABLE QStringList rootKeys() const { return router_->rootPageKeys(); }
    Q_INVOKABLE QStringList branchKeys(int index) const { return router_->branchPageKeys(index); }
    // The item of a page, made on first use; null for an unknown key. A
    // page made here is set up inside `placement` (its stack), so that its
    // views see the items above them from the start, and then left for the
    // stack to place.
    Q_INVOKABLE QQuickItem *pageItem(const QString &key, QQuickItem *placement = nullptr);
    Q_INVOKABLE void collect();

    // The item that a modal route pushed now is shown over: the item of the
    // root navigator's top-most page; null while it has none.
    QQuickItem *modalHost();

    // The made item of a page, if any (tests).
    RoutePageItem *existingItem(const QString &key) const;

    // Makes the root view (RouterView.qml) inside `parent`, filling it.
    QQuickItem *createView(QQuickItem *parent, bool animated = true);

private:
    RoutePageItem *makeItem(const RoutePtr &route, QQuickItem *placement);
    QQuickItem *instantiate(const QUrl &source, const QVariantMap &properties, QQmlContext *context,
                            QQuickItem *parent);

    std::shared_ptr<Router> router_;
    QQmlEngine &engine_;
    QHash<QString, QPointer<RoutePageItem>> items_;
    QList<QPointer<RoutePageItem>> dying_;
    bool collectPending_ = false;
    bool releasePending_ = false;

    // Once closed pages are gone: hands what they left to the system.
    void releaseClosedPages();
};

} // namespace movra::platform

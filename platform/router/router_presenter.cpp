/*
 * Makes the QML item of a page when its key is first asked for, and frees it in stages. pageItem()
 * answers from items_ or has makeItem() build the item with its own context, optional host and
 * page view. collect() compares items_ with the router's keys and moves items that are neither
 * live nor held by a parent to dying_ for deferred deletion; their destruction leads to one memory
 * clean-up in releaseClosedPages().
 */
#include "platform/router/router_presenter.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace movra::platform {

namespace {

Q_LOGGING_CATEGORY(lcPresenter, "movra.router.view")
// The steps of the start (see app/startup_probe.h).
Q_LOGGING_CATEGORY(lcStartup, "movra.startup", QtWarningMsg)

const QUrl kRouterView(QStringLiteral("qrc:/qt/qml/Movra/Platform/Router/RouterView.qml"));

} // namespace

RouterPresenter::RouterPresenter(std::shared_ptr<Router> router, QQmlEngine &engine, QObject *parent)
    : QObject(parent), router_(std::move(router)), engine_(engine)
{}

RouterPresenter::~RouterPresenter()
{
    // Before the contexts (children of this object) go.
    for (auto &item : items_)
        delete item.data();
    // Their deferred deletion may still be pending; deleting them now cancels it, and those
    // already gone read as null.
    for (auto &item : dying_)
        delete item.data();
}

// Parent and initial properties are set between beginCreate() and completeCreate(), so that
// bindings and completion handlers find them in place. Returns null, with a warning, when the
// source does not load or its root is no QQuickItem.
QQuickItem *RouterPresenter::instantiate(const QUrl &source, const QVariantMap &properties, QQmlContext *context,
                                         QQuickItem *parent)
{
    QQmlComponent component(&engine_, source, QQmlComponent::PreferSynchronous);
    QObject *object = component.isReady() ? component.beginCreate(context) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qCWarning(lcPresenter) << "cannot make" << source << component.errorString();
        delete object;
        return nullptr;
    }
    // Keeps the script engine's garbage collector, which releaseClosedPages() also runs, from
    // deleting the item.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    if (!properties.isEmpty())
        component.setInitialProperties(item, properties);
    component.completeCreate();
    return item;
}

RoutePageItem *RouterPresenter::makeItem(const RoutePtr &route, QQuickItem *placement)
{
    auto *page = new RoutePageItem(router_.get(), route);
    page->setParentItem(placement);
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    auto *context = new QQmlContext(engine_.rootContext(), this);
    context->setContextProperty(QStringLiteral("routePage"), page);
    context->setContextProperty(QStringLiteral("router"), router_.get());
    context->setContextProperty(QStringLiteral("routerPresenter"), this);
    // Deferred because destroyed() is emitted before the page's child objects are deleted, and
    // those still use the context.
    connect(page, &QObject::destroyed, context, &QObject::deleteLater);

    // Where the view goes: the item named by the host's "pageParent", else the host, else the page
    // item itself. A host that fails to load thus does not keep the view from being made.
    QQuickItem *holder = page;
    if (route->page.host.isValid()) {
        if (QQuickItem *host = instantiate(route->page.host, route->page.hostProperties, context, page)) {
            auto *inner = host->property("pageParent").value<QQuickItem *>();
            holder = inner ? inner : host;
        }
    }
    if (route->page.source.isValid())
        instantiate(route->page.source, route->page.properties, context, holder);
    // The stack places it.
    page->setParentItem(nullptr);
    return page;
}

QQuickItem *RouterPresenter::pageItem(const QString &key, QQuickItem *placement)
{
    // An entry whose item was deleted elsewhere reads as null; the page is then made again and the
    // entry overwritten.
    if (auto it = items_.find(key); it != items_.end() && it.value())
        return it.value();
    RoutePtr route = router_->findPage(key);
    if (!route)
        return nullptr;
    qCDebug(lcStartup) << "page making" << key;
    RoutePageItem *item = makeItem(route, placement);
    qCDebug(lcStartup) << "page made" << key;
    items_.insert(key, item);
    return item;
}

QQuickItem *RouterPresenter::modalHost()
{
    const QStringList keys = router_->rootPageKeys();
    // Keys run bottom first, so the last is the top page. Its item is made here if no stack has
    // asked for it yet.
    return keys.isEmpty() ? nullptr : pageItem(keys.last());
}

RoutePageItem *RouterPresenter::existingItem(const QString &key) const
{
    return items_.value(key);
}

void RouterPresenter::collect()
{
    // Takes in the pages of hidden branches, so switching branches does not cost them their items.
    QSet<QString> live;
    for (const auto &key : router_->rootPageKeys())
        live.insert(key);
    for (int i = 0; i < router_->branchCount(); ++i)
        for (const auto &key : router_->branchPageKeys(i))
            live.insert(key);
    dying_.removeAll(nullptr);
    bool stillShown = false;
    for (auto it = items_.begin(); it != items_.end();) {
        RoutePageItem *item = it.value();
        if (!item) {
            it = items_.erase(it);
        } else if (!live.contains(it.key()) && !item->parentItem()) {
            // Later: the page may be running the handler that navigated.
            connect(item, &QObject::destroyed, this, &RouterPresenter::releaseClosedPages);
            item->deleteLater();
            dying_.append(item);
            it = items_.erase(it);
        } else {
            stillShown = stillShown || !live.contains(it.key());
            ++it;
        }
    }
    // A stack lets go of a removed page once its transition ends: look again.
    if (stillShown && !collectPending_) {
        // One timer at a time. The flag is cleared before the next collect(), which can then set
        // another if an item is still held.
        collectPending_ = true;
        QTimer::singleShot(200, this, [this] {
            collectPending_ = false;
            collect();
        });
    }
}

void RouterPresenter::releaseClosedPages()
{
    // Several pages destroyed together share one pass.
    if (releasePending_)
        return;
    releasePending_ = true;
    // After every page deleted in this turn.
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that a page destroyed from here on asks for a new pass.
        releasePending_ = false;
        // The script objects of the closed pages, then the compiled types no
        // view uses any more (compiled again when a page needs them).
        engine_.collectGarbage();
        engine_.trimComponentCache();
#if defined(__GLIBC__)
        // Freed heap stays with the process until trimmed.
        malloc_trim(0);
#endif
    });
}

QUrl RouterPresenter::viewSource()
{
    return kRouterView;
}

QQuickItem *RouterPresenter::createView(QQuickItem *parent, bool animated)
{
    auto *context = new QQmlContext(engine_.rootContext(), this);
    context->setContextProperty(QStringLiteral("router"), router_.get());
    context->setContextProperty(QStringLiteral("routerPresenter"), this);
    QQuickItem *view = instantiate(kRouterView, {{QStringLiteral("presenter"), QVariant::fromValue(this)},
                                                 {QStringLiteral("animated"), animated}},
                                   context, parent);
    if (view) {
        connect(view, &QObject::destroyed, context, &QObject::deleteLater);
        if (parent) {
            view->setSize(parent->size());
            // With the view as context object, the connection ends with the view even if the
            // parent lives on.
            connect(parent, &QQuickItem::widthChanged, view, [view, parent] { view->setWidth(parent->width()); });
            connect(parent, &QQuickItem::heightChanged, view, [view, parent] { view->setHeight(parent->height()); });
        }
    }
    return view;
}

} // namespace movra::platform

#include "moc_router_presenter.cpp"

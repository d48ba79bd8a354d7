#include "shared/widgets/app_dialogs.h"

#include "shared/widgets/dialog_handle.h"

#include "platform/router/router.h"
#include "platform/router/router_presenter.h"
#include "router/root_navigator_key.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <qcoro/qcorosignal.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <stdexcept>

namespace movra::shared {

namespace {

const QUrl kFrameView(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/DialogFrame.qml"));

struct OpenDialog
{
    QPointer<QQuickItem> frame;
    QPointer<QQuickItem> view;
};

QList<QPointer<QQuickItem>> &layers()
{
    static QList<QPointer<QQuickItem>> attached;
    return attached;
}

QList<OpenDialog> &openDialogs()
{
    static QList<OpenDialog> open;
    return open;
}

AppDialogs::Presenter &presenter()
{
    static AppDialogs::Presenter current;
    return current;
}

QQuickItem *currentLayer()
{
    QList<QPointer<QQuickItem>> &all = layers();
    all.removeAll(nullptr);
    return all.isEmpty() ? nullptr : all.last().data();
}

// Where a dialog opens: over the top page of the root navigator, as a
// dialog route of it, while a router is shown; else in the dialog layer.
struct DialogPlace
{
    QQuickItem *parent = nullptr;
    QQmlEngine *engine = nullptr;
    QQmlContext *context = nullptr;
    QPointer<platform::Router> router;
};

DialogPlace placeForDialog()
{
    if (platform::RouterPresenter *presenter = router::rootNavigatorKey().presenter()) {
        if (QQuickItem *page = presenter->modalHost())
            return {page, &presenter->engine(), presenter->engine().rootContext(), presenter->router()};
    }
    QQuickItem *layer = currentLayer();
    QQmlEngine *engine = layer ? qmlEngine(layer) : nullptr;
    return {layer, engine, layer ? qmlContext(layer) : nullptr, nullptr};
}

// The router taking the dialog's route away (a go, a replacement of the
// page below, its back step) closes the dialog.
QCoro::Task<void> dismissWhenRouteLeaves(std::shared_ptr<platform::PushCompletion> completion,
                                         QPointer<DialogHandle> handle)
{
    co_await platform::PushCompletion::wait(std::move(completion));
    if (handle)
        handle->dismiss();
}

// A view of `url` as an item, made synchronously (views are resources or local
// files) and placed under `parentItem` before its creation completes, so that
// what it sets up on completion already finds the items above it. Throws
// std::logic_error when it cannot be made.
QQuickItem *createItem(QQmlEngine &engine, const QUrl &url, const QVariantMap &properties, QQmlContext *context,
                       QQuickItem *parentItem)
{
    QQmlComponent component(&engine, url, QQmlComponent::PreferSynchronous);
    if (component.isLoading())
        throw std::logic_error("a dialog view must load synchronously: " + url.toString().toStdString());
    QObject *object = component.isReady() ? component.beginCreate(context) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item) {
        component.setInitialProperties(item, properties);
        item->setParentItem(parentItem);
    }
    if (object)
        component.completeCreate();
    if (!item) {
        delete object;
        throw std::logic_error("the dialog view cannot be made: " + component.errorString().toStdString());
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

// Dialog views stand outside their opener's item tree: this host, around
// the view, hands them a scope under the opener's and the opener's runtime.
QQuickItem *makeDialogAudioHost(QQuickItem *opener, QQuickItem *place, QQuickItem *contentHost)
{
    using vanto_audio::AudioScopeHost;
    AudioScopeHost *source = opener ? AudioScopeHost::nearest(opener) : AudioScopeHost::shownHostIn(place);
    if (!source)
        source = AudioScopeHost::nearest(place);
    auto *host = new AudioScopeHost;
    host->setObjectName(QStringLiteral("dialogAudioScope"));
    host->setFillsChildren(false);
    host->setParentScope(source ? source->scope() : nullptr);
    host->setRuntime(source ? source->runtime() : nullptr);
    host->setParentItem(contentHost);
    host->setSize(contentHost->size());
    QObject::connect(contentHost, &QQuickItem::widthChanged, host, [host, contentHost] { host->setWidth(contentHost->width()); });
    QObject::connect(contentHost, &QQuickItem::heightChanged, host, [host, contentHost] { host->setHeight(contentHost->height()); });
    return host;
}

// The newest dialog that is shown (not under a page pushed above it).
void focusTopmost(const QPointer<QQuickItem> &fallback)
{
    const QList<OpenDialog> &open = openDialogs();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if (it->frame && it->frame->isVisible()) {
            it->frame->forceActiveFocus();
            return;
        }
    }
    if (fallback)
        fallback->forceActiveFocus();
}

} // namespace

QCoro::Task<std::optional<QVariant>> AppDialogs::show(QUrl source, QVariantMap properties, DialogOptions options)
{
    if (presenter()) {
        const Presenter answer = presenter();
        co_return co_await answer(std::move(source), std::move(properties), options);
    }
    const DialogPlace place = placeForDialog();
    QQmlEngine *engine = place.engine;
    if (!place.parent || !engine)
        throw std::logic_error("no dialog layer is attached");

    const auto handle = std::make_shared<DialogHandle>();
    QPointer<QQuickItem> previousFocus = place.parent->window() ? place.parent->window()->activeFocusItem() : nullptr;

    QQuickItem *frame = createItem(*engine, kFrameView,
                                   {{QStringLiteral("barrierDismissible"), options.barrierDismissible},
                                    {QStringLiteral("canPop"), options.canPop},
                                    {QStringLiteral("barrierOpacity"), options.barrierOpacity},
                                    {QStringLiteral("handle"), QVariant::fromValue<QObject *>(handle.get())}},
                                   place.context, place.parent);
    frame->setParent(place.parent);
    // Above whatever the page under it stacks.
    frame->setZ(1000);
    // The layer going away takes its dialogs with it.
    QObject::connect(frame, &QObject::destroyed, handle.get(), &DialogHandle::dismiss);

    // The audio host first: the view is made under it, so a recorder or
    // player inside finds the opener's runtime and scope while it is made.
    QQuickItem *audio = makeDialogAudioHost(options.opener, place.parent, frame->property("contentHost").value<QQuickItem *>());
    audio->setParent(frame);
    QQuickItem *view = nullptr;
    try {
        auto *context = new QQmlContext(engine->rootContext());
        context->setContextProperty(QStringLiteral("dialog"), handle.get());
        try {
            view = createItem(*engine, source, properties, context, audio);
        } catch (...) {
            delete context;
            throw;
        }
        context->setParent(view);
    } catch (...) {
        QObject::disconnect(frame, nullptr, handle.get(), nullptr);
        delete frame;
        throw;
    }
    view->setParent(frame);
    frame->setProperty("view", QVariant::fromValue<QObject *>(view));
    const QPointer<QQuickItem> shown = frame;
    openDialogs().append(OpenDialog{frame, view});
    frame->forceActiveFocus();
    // Shown again when a page pushed above it goes: the keys come back once
    // the stack has given the page below its focus.
    QObject::connect(
        frame, &QQuickItem::visibleChanged, frame,
        [shown] {
            if (shown && shown->isVisible())
                focusTopmost(nullptr);
        },
        Qt::QueuedConnection);
    platform::RoutePtr route;
    if (place.router) {
        route = place.router->pushModal(platform::RouteKind::dialog,
                                        options.routeName.isEmpty() ? source.fileName() : options.routeName);
        dismissWhenRouteLeaves(route->completion(), handle.get());
    }

    if (!handle->isFinished())
        co_await qCoro(handle.get(), &DialogHandle::finished);

    QList<OpenDialog> &open = openDialogs();
    for (qsizetype i = 0; i < open.size(); ++i) {
        if (!open[i].frame || open[i].frame == shown) {
            open.removeAt(i);
            --i;
        }
    }
    if (QQuickItem *closing = shown.data()) {
        QObject::disconnect(closing, nullptr, handle.get(), nullptr);
        // Deleted on the next turn: the close may come from a handler inside it.
        closing->setVisible(false);
        closing->setEnabled(false);
        closing->deleteLater();
    }
    if (route && place.router)
        place.router->popModal(route, handle->result().value_or(QVariant()));
    focusTopmost(previousFocus);
    co_return handle->result();
}

QList<QQuickItem *> AppDialogs::openItems()
{
    QList<QQuickItem *> items;
    for (const OpenDialog &dialog : openDialogs()) {
        if (dialog.frame && dialog.view)
            items.append(dialog.view.data());
    }
    return items;
}

void AppDialogs::attachLayer(QQuickItem *layer)
{
    if (!layer)
        return;
    layers().removeAll(layer);
    layers().append(layer);
}

void AppDialogs::detachLayer(QQuickItem *layer)
{
    layers().removeAll(layer);
}

void AppDialogs::setPresenterForTests(Presenter answer)
{
    presenter() = std::move(answer);
}

} // namespace movra::shared

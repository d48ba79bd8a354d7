#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::shared {

struct DialogOptions
{
    bool barrierDismissible = true; // a tap on the barrier closes with no value
    bool canPop = true;             // the back key (Esc) closes with no value
    double barrierOpacity = 0.4;    // barrier in Theme.colors' dark overlay colour
    // The item that opens it: sound in the view plays in the opener's audio
    // scope and runtime. None: the shown part of the page under it.
    QQuickItem *opener = nullptr;
    // The dialog route's name; empty: the view's file name.
    QString routeName;
};

// Modal views above the pages. While a router is shown (showRouter), a
// dialog is a dialog route of its root navigator, shown over the top page:
// the navigation activity observer hears it open, a page pushed while it is
// open (an agreement behind one of its links) covers it, and the router
// taking its route away (a go, the login redirect replacing the page below)
// closes it. Without a router the dialogs open in the DialogLayer.qml that
// attached itself last. Every dialog gets its own barrier and is stacked
// over the ones already open. UI thread only.
class AppDialogs
{
public:
    AppDialogs() = delete;

    // Instantiates the QML view `source` with `properties` above the pages, over a
    // barrier, and completes when the view closes: with the value given to
    // `dialog.close(value)` (a context property `dialog` every dialog view gets; it
    // also has `dialog.dismiss()`), or none when it was dismissed (barrier tap
    // when allowed, Esc when allowed, the router taking its route away, the
    // page or layer under it going away). Several may be open;
    // the newest is on top.
    //
    // A view that is smaller than the layer is the dialog's content: presses
    // on it never reach the barrier. A view that fills the layer (a dropdown)
    // positions its own content; presses that it leaves unhandled reach the
    // barrier. Throws std::logic_error when neither a router is shown nor a
    // layer attached, or the view cannot be made.
    static QCoro::Task<std::optional<QVariant>> show(QUrl source, QVariantMap properties, DialogOptions options = {});
    // The open dialogs, newest last (tests, and code that needs the item).
    static QList<QQuickItem *> openItems();

    // The layer dialogs appear in; the newest attached wins. Called by
    // DialogLayer.qml.
    static void attachLayer(QQuickItem *layer);
    static void detachLayer(QQuickItem *layer);

    // Tests of code that shows dialogs, without a window: `presenter`
    // answers every show() in place of the layer. Empty: the layer again.
    using Presenter = std::function<QCoro::Task<std::optional<QVariant>>(QUrl, QVariantMap, DialogOptions)>;
    static void setPresenterForTests(Presenter presenter);
};

} // namespace movra::shared

/*
 * Turns many change signals of the watched items into one laidOut per polish. watch() replaces the
 * list and its connections, connectTo() ties an item's signals to polish(), and updatePolish()
 * emits laidOut when the window gets to it. Requests made before that collapse into one.
 */
#include "shared/widgets/skeleton_layout_watch.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace movra::shared {

namespace {

// What moves a bone besides an item's own geometry: a text's written size,
// a box's corners.
constexpr const char *kShapeProperties[] = {"contentWidth", "contentHeight", "radius"};

} // namespace

SkeletonLayoutWatch::SkeletonLayoutWatch(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void SkeletonLayoutWatch::watch(const QVariantList &items)
{
    QList<QQuickItem *> next;
    next.reserve(items.size());
    for (const QVariant &value : items)
        if (auto *item = qobject_cast<QQuickItem *>(value.value<QObject *>()))
            next.push_back(item);
    // The same items in the same order keep their connections; a changed order counts as a new
    // list.
    if (next == watched_)
        return;
    // The old connections go first, or an item in both lists would ask twice and a dropped one
    // would go on asking.
    for (const QMetaObject::Connection &connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    watched_ = next;
    for (QQuickItem *item : std::as_const(watched_))
        connectTo(item);
}

void SkeletonLayoutWatch::look()
{
    polish();
}

void SkeletonLayoutWatch::connectTo(QQuickItem *item)
{
    const auto ask = [this] { polish(); };
    // Every handle is kept, since a lambda connection can only be undone singly through its
    // handle.
    connections_ << connect(item, &QQuickItem::xChanged, this, ask)
                 << connect(item, &QQuickItem::yChanged, this, ask)
                 << connect(item, &QQuickItem::widthChanged, this, ask)
                 << connect(item, &QQuickItem::heightChanged, this, ask)
                 << connect(item, &QQuickItem::visibleChanged, this, ask)
                 << connect(item, &QQuickItem::opacityChanged, this, ask)
                 << connect(item, &QQuickItem::childrenChanged, this, ask)
                 << connect(item, &QObject::destroyed, this, [this] {
                        // Another item may come at its address: the next list is new.
                        watched_.clear();
                        polish();
                    });
    const QMetaObject *meta = item->metaObject();
    // A signal known only as a QMetaMethod cannot be connected to a lambda, so look() serves as
    // the slot. It is found by this exact text and must stay invokable without parameters.
    const int askIndex = metaObject()->indexOfMethod("look()");
    for (const char *name : kShapeProperties) {
        const int index = meta->indexOfProperty(name);
        // Items need not have all three: a Text has the content sizes, a Rectangle the radius.
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal())
            connections_ << connect(item, property.notifySignal(), this, metaObject()->method(askIndex));
    }
}

void SkeletonLayoutWatch::updatePolish()
{
    emit laidOut();
}

} // namespace movra::shared

/*
 * Finds the nearest holder by walking up from the attached object and caches both that holder and
 * its session. The lookup is lazy: the first getter call or write resolves it, and later changes
 * of the holder's session or of the item's own parent resolve it again. Listeners hear of it only
 * when the session seen from here differs.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/item_scope_attached.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace movra::features::wordbook {
namespace {

QObject *itemScopeParentOf(QObject *object)
{
    // The visual parent goes first, as it may differ from the QObject parent, which serves
    // non-items and items without a visual parent.
    if (auto *item = qobject_cast<QQuickItem *>(object); item && item->parentItem())
        return item->parentItem();
    return object->parent();
}

} // namespace

ItemScopeAttached::ItemScopeAttached(QObject *attachee) : QObject(attachee), attachee_(attachee)
{
    watchParent();
}

ItemScopeAttached::~ItemScopeAttached() = default;

void ItemScopeAttached::setHeldSession(QObject *session)
{
    // The first write counts even when it is null: the object becomes a holder for good, and a
    // null session then hides any holder further up.
    const bool first = !holds_;
    holds_ = true;
    if (held_ == session && !first)
        return;
    held_ = session;
    emit heldSessionChanged();
    resolve();
}

QObject *ItemScopeAttached::scopeSession()
{
    if (!resolved_)
        resolve(false);
    return seen_;
}

bool ItemScopeAttached::inScope()
{
    if (!resolved_)
        resolve(false);
    return holder_ != nullptr;
}

ItemScopeAttached *ItemScopeAttached::findHolder() const
{
    for (QObject *object = attachee_; object; object = itemScopeParentOf(object)) {
        // Passing false keeps the walk from creating attached objects on every ancestor it visits.
        ItemScopeAttached *attached = object == attachee_ ? const_cast<ItemScopeAttached *>(this)
                                                          : sameKindOn(object, false);
        if (attached && attached->holds())
            return attached;
    }
    return nullptr;
}

void ItemScopeAttached::resolve(bool notify)
{
    resolved_ = true;
    ItemScopeAttached *holder = findHolder();
    if (holder != holder_) {
        disconnect(holderConnection_);
        holder_ = holder;
        // No connection to itself is needed, since setHeldSession() calls resolve() directly.
        if (holder && holder != this)
            holderConnection_ = connect(holder, &ItemScopeAttached::heldSessionChanged, this,
                                        [this] { resolve(); });
    }
    QObject *now = holder_ ? holder_->heldSession() : nullptr;
    if (now == seen_)
        return;
    seen_ = now;
    // A first lookup from a getter is no change to tell.
    if (notify)
        emit scopeSessionChanged();
}

void ItemScopeAttached::watchParent()
{
    if (auto *item = qobject_cast<QQuickItem *>(attachee_.data()))
        parentConnection_ = connect(item, &QQuickItem::parentChanged, this, [this] {
            // Before the first lookup nothing is cached, so a move needs no work.
            if (resolved_)
                resolve();
        });
}

void ItemScopeAttached::reportMissing(const char *kind)
{
    if (QQmlEngine *engine = qmlEngine(attachee_))
        engine->throwError(QStringLiteral("%1 used outside its scope").arg(QLatin1String(kind)));
}

} // namespace movra::features::wordbook

#include "moc_item_scope_attached.cpp"

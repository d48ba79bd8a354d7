/*
 * Keeps effectiveActive as this scope's own activity combined with that of the nearest enclosing
 * scope. A change travels downwards: the parent's signal runs update() in the scopes connected to
 * it.
 */
#include "router/playback_scope_item.h"

namespace movra::router {

PlaybackScopeItem::PlaybackScopeItem(QQuickItem *parent) : PageFill(parent) {}

PlaybackScopeItem *PlaybackScopeItem::nearest(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (auto *scope = qobject_cast<PlaybackScopeItem *>(item))
            return scope;
    return nullptr;
}

void PlaybackScopeItem::findParentScope()
{
    PlaybackScopeItem *scope = nearest(parentItem());
    // An unchanged parent keeps its connection, so repeated calls do not connect twice.
    if (scope == parentScope_)
        return;
    disconnect(parentConnection_);
    parentScope_ = scope;
    if (scope)
        parentConnection_ = connect(scope, &PlaybackScopeItem::effectiveActiveChanged, this, &PlaybackScopeItem::update);
    update();
}

void PlaybackScopeItem::update()
{
    const bool active = ownActive() && (!parentScope_ || parentScope_->effectiveActive());
    // Signalling only on a real change ends the cascade early.
    if (active == effectiveActive_)
        return;
    effectiveActive_ = active;
    emit effectiveActiveChanged();
}

void PlaybackScopeItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    PageFill::itemChange(change, data);
    if (change == ItemParentHasChanged)
        findParentScope();
}

void PlaybackScopeItem::componentComplete()
{
    PageFill::componentComplete();
    findParentScope();
    // findParentScope() returns early when the parent is unchanged, even if there is none, so
    // ownActive() must still be read here.
    update();
}

} // namespace movra::router

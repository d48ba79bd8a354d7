/*
 * Gives a page its anchor registry and lets items below find the nearest one by walking up their
 * visual parents; the registry is a QObject child of the scope and is deleted with it.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchor_scope.h"

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"

namespace movra::features::wordbook {

GuideAnchorScope::GuideAnchorScope(QQuickItem *parent)
    : platform::PageFill(parent)
    , anchors_(new GuideAnchors(this))
{
}

GuideAnchors *GuideAnchorScope::maybeOf(const QQuickItem *item)
{
    for (QQuickItem *above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (auto *scope = qobject_cast<GuideAnchorScope *>(above))
            return scope->guideAnchors();
    }
    return nullptr;
}

} // namespace movra::features::wordbook

#include "moc_guide_anchor_scope.cpp"

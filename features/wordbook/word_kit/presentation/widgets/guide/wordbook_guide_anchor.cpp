/*
 * Keeps one item's registration in step with its place in the item tree. Completion, a new target
 * name, a new parent or scene, and a parent change of any ancestor all lead to refresh(), which
 * looks up the registry again and swaps the registration if registry or target differ. Separately,
 * follow() carries the first child's implicit size up to the anchor, and fitChildren() carries the
 * anchor's actual size down to its children.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/wordbook_guide_anchor.h"

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchor_scope.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"

namespace movra::features::wordbook {

WordbookGuideAnchor::WordbookGuideAnchor(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Visibility doesn't alter the registration; the registry is only asked to schedule its
    // notification.
    connect(this, &QQuickItem::visibleChanged, this, [this] {
        if (registeredIn_)
            registeredIn_->scheduleNotification();
    });
}

WordbookGuideAnchor::~WordbookGuideAnchor()
{
    // The QPointer is null if the registry was destroyed first, in which case there is nothing to
    // leave.
    if (registeredIn_ && registeredTarget_)
        registeredIn_->unregisterAnchor(*registeredTarget_, this);
}

void WordbookGuideAnchor::setTarget(const QString &target)
{
    if (target == targetName_)
        return;
    targetName_ = target;
    // An unknown name leaves this empty, and refresh() then drops the current registration without
    // making a new one.
    target_ = guideTargetNamed(target);
    emit targetChanged();
    if (isComponentComplete())
        refresh();
}

void WordbookGuideAnchor::componentComplete()
{
    QQuickItem::componentComplete();
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        follow(child);
    fitChildren();
    refresh();
}

void WordbookGuideAnchor::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange && data.item) {
        follow(data.item);
        fitChildren();
    }
    if (change == ItemParentHasChanged || change == ItemSceneChange) {
        if (isComponentComplete())
            refresh();
    }
}

void WordbookGuideAnchor::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    fitChildren();
}

void WordbookGuideAnchor::follow(QQuickItem *child)
{
    const auto takeSize = [this, child] {
        // Checked on each signal, not once at connection, because the first place can pass to
        // another child; the others never set the implicit size.
        if (childItems().value(0) == child) {
            setImplicitSize(child->implicitWidth(), child->implicitHeight());
        }
    };
    connect(child, &QQuickItem::implicitWidthChanged, this, takeSize);
    connect(child, &QQuickItem::implicitHeightChanged, this, takeSize);
    takeSize();
}

void WordbookGuideAnchor::fitChildren()
{
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        child->setSize(size());
}

bool WordbookGuideAnchor::insideSkeleton() const
{
    for (QQuickItem *above = parentItem(); above; above = above->parentItem()) {
        if (above->objectName() == QLatin1String("contentSkeleton"))
            return true;
    }
    return false;
}

void WordbookGuideAnchor::refresh()
{
    // An ancestor moving elsewhere is only heard of by watching the chain.
    for (const QPointer<QQuickItem> &ancestor : std::as_const(ancestors_)) {
        // Old links are cut before the chain is rebuilt, otherwise a former ancestor could still
        // trigger refresh().
        if (ancestor)
            disconnect(ancestor, &QQuickItem::parentChanged, this, &WordbookGuideAnchor::refresh);
    }
    ancestors_.clear();
    for (QQuickItem *above = parentItem(); above; above = above->parentItem()) {
        ancestors_.append(above);
        connect(above, &QQuickItem::parentChanged, this, &WordbookGuideAnchor::refresh, Qt::UniqueConnection);
    }

    GuideAnchors *anchors = insideSkeleton() ? nullptr : GuideAnchorScope::maybeOf(this);
    if (anchors && anchors->isDisposed())
        anchors = nullptr;
    const bool sameTarget = registeredTarget_ == target_;
    // With nothing changed, the anchor stays registered instead of leaving and joining again on
    // every tree change.
    if (anchors == registeredIn_ && sameTarget)
        return;
    const bool wasRegistered = registered();
    if (registeredIn_ && registeredTarget_)
        registeredIn_->unregisterAnchor(*registeredTarget_, this);
    registeredIn_ = nullptr;
    registeredTarget_.reset();
    if (anchors && target_) {
        anchors->registerAnchor(*target_, this);
        registeredIn_ = anchors;
        registeredTarget_ = target_;
    }
    // A move straight from one registry to another, or to another target, keeps `registered` true
    // and so emits nothing.
    if (wasRegistered != registered())
        emit registeredChanged();
}

} // namespace movra::features::wordbook

#include "moc_wordbook_guide_anchor.cpp"

/*
 * Scrolls a flickable to a descendant found by objectName, using only the flickable's properties
 * so that any Flickable type works. If the item exists, revealAnchor animates contentY to it;
 * otherwise the view jumps to its end, which lets a list build rows there, and one more search
 * follows the next frame. If that search fails too, the view stays at the end. At most one anchor
 * animation per flickable is kept, found again by its object name.
 */
#include "shared/widgets/scroll_to_anchor.h"

#include <QEasingCurve>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace movra::shared {

namespace {

const char *const kAnchorAnimationName = "scrollToAnchorAnimation";

QQuickItem *anchorItemIn(QQuickItem *item, const QString &key)
{
    // Depth first: a child is tested before its own descendants, and the first match wins when a
    // name occurs twice.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == key)
            return child;
        if (QQuickItem *found = anchorItemIn(child, key))
            return found;
    }
    return nullptr;
}

QQuickItem *anchorItemOf(QQuickItem *flickable, const QString &key)
{
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    return content ? anchorItemIn(content, key) : nullptr;
}

// The scroll range of contentY.
std::pair<qreal, qreal> anchorScrollRange(const QQuickItem *flickable)
{
    const qreal origin = flickable->property("originY").toReal();
    const qreal lowest = origin - flickable->property("topMargin").toReal();
    const qreal highest = origin + flickable->property("contentHeight").toReal() +
                          flickable->property("bottomMargin").toReal() - flickable->height();
    // With origin 0, margins 10 and 20, content 1000 and height 600 the range is -10 to 420.
    // Content of 200 would give -380, so the upper end is raised to -10, as std::clamp needs
    // ordered bounds.
    return {lowest, std::max(lowest, highest)};
}

void revealAnchor(QQuickItem *flickable, QQuickItem *item, qreal gap)
{
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    const auto [lowest, highest] = anchorScrollRange(flickable);
    // Mapped into the content item, the position does not depend on the current scroll offset. In
    // a range of -10 to 420, an item at 500 with gap 40 gives 460, clamped to 420.
    const qreal target = std::clamp(item->mapToItem(content, QPointF(0, 0)).y() - gap, lowest, highest);
    // An earlier animation still running would keep writing contentY against the new one.
    if (auto *running = flickable->findChild<QPropertyAnimation *>(QLatin1String(kAnchorAnimationName),
                                                                   Qt::FindDirectChildrenOnly))
        delete running;
    auto *animation = new QPropertyAnimation(flickable, "contentY", flickable);
    animation->setObjectName(QLatin1String(kAnchorAnimationName));
    animation->setDuration(300);
    // CSS ease-out: cubic-bezier(0, 0, 0.58, 1).
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation->setEasingCurve(easeOut);
    // No start value is set, so the animation begins at the current contentY.
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

void scrollToAnchor(QQuickItem *flickable, std::function<bool()> stillMounted, const QString &key, qreal gap)
{
    if (!flickable || !flickable->window())
        return;
    if (QQuickItem *item = anchorItemOf(flickable, key)) {
        revealAnchor(flickable, item, gap);
        return;
    }
    flickable->setProperty("contentY", anchorScrollRange(flickable).second);
    QQuickWindow *window = flickable->window();
    const QPointer<QQuickItem> target(flickable);
    // frameSwapped may come from the render thread, so the call is queued to the flickable's
    // thread. The flickable as context drops the connection when it is destroyed, and single-shot
    // limits the retry to one frame.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, flickable,
        [target, stillMounted = std::move(stillMounted), key, gap] {
            if (!target || !target->window() || (stillMounted && !stillMounted()))
                return;
            if (QQuickItem *item = anchorItemOf(target, key))
                revealAnchor(target, item, gap);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // An idle window may not draw another frame by itself, and the retry depends on one.
    window->update();
}

QmlScrollAnchor::QmlScrollAnchor(QObject *parent) : QObject(parent) {}

void QmlScrollAnchor::scrollToAnchor(QQuickItem *flickable, const QString &key, qreal gap) const
{
    const QPointer<QQuickItem> mounted(flickable);
    shared::scrollToAnchor(flickable, [mounted] { return !mounted.isNull(); }, key, gap);
}

} // namespace movra::shared

#include "moc_scroll_to_anchor.cpp"

/*
 * Sizes child items to their parent, once when they are added and again whenever the parent's size
 * changes.
 */
#include "platform/router/page_fill.h"

namespace movra::platform {

PageFill::PageFill(QQuickItem *parent) : QQuickItem(parent) {}

void PageFill::fit(QQuickItem *child)
{
    child->setPosition({0, 0});
    child->setSize(size());
}

void PageFill::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no work, since child positions are relative to this item.
    if (newGeometry.size() != oldGeometry.size())
        for (QQuickItem *child : childItems())
            fit(child);
}

void PageFill::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange && data.item)
        fit(data.item);
}

} // namespace movra::platform

#include "moc_page_fill.cpp"

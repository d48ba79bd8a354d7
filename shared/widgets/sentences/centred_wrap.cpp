/*
 * Flows boxes into lines and applies the result to the visible children of an item.
 * centredWrapPlacement is pure geometry; relayout feeds it the children's sizes, then sets their
 * positions and the implicit size. Setters, child signals, child changes and width changes all
 * lead to relayout, which ignores calls made while it is running.
 */
#include "shared/widgets/sentences/centred_wrap.h"

#include <algorithm>

namespace movra::shared {

QList<QRectF> centredWrapPlacement(const QList<QSizeF> &sizes, double width, double spacing, double runSpacing)
{
    QList<QRectF> placed;
    placed.reserve(sizes.size());
    qsizetype lineStart = 0;
    double x = 0;
    double top = 0;
    double lineHeight = 0;
    // Vertical centring has to wait until the line's full height is known: boxes 20 and 30 high on
    // a line at 0 end up at y 5 and 0.
    const auto closeLine = [&](qsizetype end) {
        for (qsizetype i = lineStart; i < end; ++i)
            placed[i].moveTop(top + (lineHeight - placed[i].height()) / 2);
    };
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSizeF size = sizes[i];
        // At width 100 and spacing 10, boxes 60 and 30 wide fill a line exactly and a third box
        // wraps. The first box of a line is never wrapped, so an overwide one leaves no empty line
        // before it.
        if (i > lineStart && x + spacing + size.width() > width) {
            closeLine(i);
            top += lineHeight + runSpacing;
            lineStart = i;
            lineHeight = 0;
            x = 0;
        }
        const double left = i > lineStart ? x + spacing : 0;
        placed.append(QRectF(QPointF(left, top), size));
        x = left + size.width();
        lineHeight = std::max(lineHeight, size.height());
    }
    // The loop closes a line only when the next one starts, so the last is still open here.
    closeLine(sizes.size());
    return placed;
}

CentredWrap::CentredWrap(QQuickItem *parent) : QQuickItem(parent)
{
}

void CentredWrap::setSpacing(qreal spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    emit spacingChanged();
    relayout();
}

void CentredWrap::setRunSpacing(qreal spacing)
{
    if (spacing == runSpacing_)
        return;
    runSpacing_ = spacing;
    emit spacingChanged();
    relayout();
}

void CentredWrap::watch(QQuickItem *child)
{
    // Unique connections keep a child that is watched twice from triggering double layouts.
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged})
        connect(child, signal, this, &CentredWrap::relayout, Qt::UniqueConnection);
}

void CentredWrap::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        watch(data.item);
        relayout();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        relayout();
    }
    QQuickItem::itemChange(change, data);
}

void CentredWrap::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is no input to the placement, so a height change, such as one following the implicit
    // size, needs no new layout.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void CentredWrap::relayout()
{
    // Setting the implicit size can change the width when none is set explicitly, which leads back
    // here through geometryChange.
    if (laying_)
        return;
    laying_ = true;
    QList<QQuickItem *> shown;
    QList<QSizeF> sizes;
    for (QQuickItem *child : childItems()) {
        if (!child->isVisible())
            continue;
        shown.append(child);
        sizes.append(child->size());
    }
    const QList<QRectF> placed = centredWrapPlacement(sizes, width(), spacing_, runSpacing_);
    double right = 0;
    double bottom = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        shown[i]->setPosition(placed[i].topLeft());
        right = std::max(right, placed[i].right());
        bottom = std::max(bottom, placed[i].bottom());
    }
    setImplicitSize(right, bottom);
    laying_ = false;
}

} // namespace movra::shared

#include "moc_centred_wrap.cpp"

/*
 * Draws the dashed borders of the PDF preview table as a Qt Quick item. The setters store side,
 * cell tops and colour, and request a repaint only when a change can be seen; paint then picks the
 * routine for the side. A right border is drawn cell by cell, a bottom border as one line.
 */
#include "dash_painter_item.h"

#include "pdf_table_layout.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace movra::features::wordbook::vocabulary_pdf_export {

void paintPdfDashes(QPainter &painter, const QSizeF &size, DashSide side, const QColor &color)
{
    QPen pen(color);
    pen.setWidthF(0.5);
    // Flat caps end each dash exactly at its segment; Qt's default square caps would lengthen it
    // and narrow the gaps.
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(pen);
    const bool bottom = side == DashSide::bottom;
    // The stroke lies inside the area, so the item's own texture holds it.
    const double inset = pen.widthF() / 2;
    // Half the pen width is 0.25, so in an area 20 high the line runs at 19.75 and covers 19.5 to
    // 20.
    const double y = size.height() - inset;
    const double x = size.width() - inset;
    for (const auto &[start, end] : pdfDashSegments(bottom ? size.width() : size.height())) {
        if (bottom)
            painter.drawLine(QPointF(start, y), QPointF(end, y));
        else
            painter.drawLine(QPointF(x, start), QPointF(x, end));
    }
    painter.restore();
}

void paintPdfColumnDashes(QPainter &painter, const QSizeF &size, const QList<qreal> &cellTops, const QColor &color)
{
    if (cellTops.isEmpty()) {
        paintPdfDashes(painter, size, DashSide::right, color);
        return;
    }
    for (qsizetype i = 0; i < cellTops.size(); ++i) {
        // Each cell reaches to the next top, the last one to the item's height: tops 0, 30, 70 in
        // a height of 100 give cells of 30, 40 and 30. Clamping keeps them inside the item, and
        // tops that do not increase leave nothing to draw.
        const qreal top = std::max<qreal>(0, cellTops[i]);
        const qreal bottom = std::min(i + 1 < cellTops.size() ? cellTops[i + 1] : size.height(), size.height());
        if (bottom <= top)
            continue;
        painter.save();
        // Moving the origin makes the dash pattern start afresh at every cell.
        painter.translate(0, top);
        paintPdfDashes(painter, QSizeF(size.width(), bottom - top), DashSide::right, color);
        painter.restore();
    }
}

DashPainterItem::DashPainterItem(QQuickItem *parent) : QQuickPaintedItem(parent) {}

QString DashPainterItem::side() const
{
    return side_ == DashSide::bottom ? QStringLiteral("bottom") : QStringLiteral("right");
}

void DashPainterItem::setSide(const QString &side)
{
    // Any text other than "right" selects the bottom side.
    const DashSide next = side == QLatin1String("right") ? DashSide::right : DashSide::bottom;
    if (next == side_)
        return;
    side_ = next;
    emit sideChanged();
    update();
}

QVariantList DashPainterItem::cellTops() const
{
    QVariantList tops;
    for (const qreal top : cellTops_)
        tops.push_back(top);
    return tops;
}

void DashPainterItem::setCellTops(const QVariantList &tops)
{
    QList<qreal> values;
    // An entry that cannot be read as a number becomes 0.
    for (const QVariant &top : tops)
        values.push_back(top.toDouble());
    if (values == cellTops_)
        return;
    cellTops_ = values;
    emit cellTopsChanged();
    // The bottom border ignores the tops; a later switch to the right side repaints anyway.
    if (side_ == DashSide::right)
        update();
}

void DashPainterItem::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void DashPainterItem::paint(QPainter *painter)
{
    if (side_ == DashSide::right)
        paintPdfColumnDashes(*painter, size(), cellTops_, color_);
    else
        paintPdfDashes(*painter, size(), side_, color_);
}

} // namespace movra::features::wordbook::vocabulary_pdf_export

#include "moc_dash_painter_item.cpp"

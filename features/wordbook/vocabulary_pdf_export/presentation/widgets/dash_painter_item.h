#pragma once

// The dashed edge of preview cells: strokes 0.5 wide, 3 long every 6,
// along the bottom (at the full height) or the right edge (at the full
// width) of the painted area. A right edge may run down several cells of a
// column: the dashes start again at each cell's top.

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::features::wordbook::vocabulary_pdf_export {

enum class DashSide { bottom, right };

void paintPdfDashes(QPainter &painter, const QSizeF &size, DashSide side, const QColor &color);

// The right edge of the cells stacked in `size` whose tops are `cellTops`
// (ascending, from 0; none: one cell), each dashed from its own top and cut
// at the next.
void paintPdfColumnDashes(QPainter &painter, const QSizeF &size, const QList<qreal> &cellTops, const QColor &color);

// QML: DashPainter { side: "right"; cellTops: [0, 40, 96]; color: Theme.colors.divider }.
class DashPainterItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DashPainter)
    // "bottom" or "right".
    Q_PROPERTY(QString side READ side WRITE setSide NOTIFY sideChanged)
    // Only for the right edge: numbers, as a variant list (a JavaScript
    // array bound to a list of reals never arrived).
    Q_PROPERTY(QVariantList cellTops READ cellTops WRITE setCellTops NOTIFY cellTopsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit DashPainterItem(QQuickItem *parent = nullptr);

    QString side() const;
    void setSide(const QString &side);
    QVariantList cellTops() const;
    void setCellTops(const QVariantList &tops);
    QColor color() const { return color_; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void sideChanged();
    void cellTopsChanged();
    void colorChanged();

private:
    DashSide side_ = DashSide::bottom;
    QList<qreal> cellTops_;
    QColor color_;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export

#pragma once

// The dashed edge of a preview cell or row: strokes 0.5 wide, 3 long every
// 6, along the bottom (at the full height) or the right edge (at the full
// width) of the painted area.

#include <QColor>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::features::wordbook::vocabulary_pdf_export {

enum class DashSide { bottom, right };

void paintPdfDashes(QPainter &painter, const QSizeF &size, DashSide side, const QColor &color);

// QML: DashPainter { side: "right"; color: Theme.colors.divider }.
class DashPainterItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DashPainter)
    // "bottom" or "right".
    Q_PROPERTY(QString side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit DashPainterItem(QQuickItem *parent = nullptr);

    QString side() const;
    void setSide(const QString &side);
    QColor color() const { return color_; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void sideChanged();
    void colorChanged();

private:
    DashSide side_ = DashSide::bottom;
    QColor color_;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export

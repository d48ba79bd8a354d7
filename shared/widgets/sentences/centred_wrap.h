#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// Places boxes of `sizes` left to right in lines of at most `width`
// (a box wider than the line takes a line of its own), `spacing` apart, the
// lines `runSpacing` apart; each box is centred on its line's height.
QList<QRectF> centredWrapPlacement(const QList<QSizeF> &sizes, double width, double spacing, double runSpacing);

// Lays its visible children out by centredWrapPlacement at its width, like
// Flow with the children of a line centred on one another, at once on every
// change of its width, its children or their sizes. Its implicit size is the
// laid-out lines'.
class CentredWrap : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal runSpacing READ runSpacing WRITE setRunSpacing NOTIFY spacingChanged)

public:
    explicit CentredWrap(QQuickItem *parent = nullptr);

    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    qreal runSpacing() const { return runSpacing_; }
    void setRunSpacing(qreal spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void watch(QQuickItem *child);
    void relayout();

    qreal spacing_ = 0;
    qreal runSpacing_ = 0;
    bool laying_ = false;
};

} // namespace movra::shared

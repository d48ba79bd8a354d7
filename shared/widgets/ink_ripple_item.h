#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::shared {

// A touch ripple at `progress` (0 to 1): a disc from `origin` that grows to
// the farthest corner, clipped to the rounded box of `size`.
void paintInkRipple(QPainter &painter, const QSizeF &size, qreal progress, const QPointF &origin,
                    const QColor &color, qreal cornerRadius);

class InkRippleItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InkRipplePicture)
    Q_PROPERTY(qreal progress MEMBER progress_ WRITE setProgress NOTIFY rippleChanged)
    Q_PROPERTY(QPointF origin MEMBER origin_ WRITE setOrigin NOTIFY rippleChanged)
    Q_PROPERTY(QColor color MEMBER color_ WRITE setColor NOTIFY rippleChanged)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius_ WRITE setCornerRadius NOTIFY rippleChanged)

public:
    explicit InkRippleItem(QQuickItem *parent = nullptr);

    void setProgress(qreal progress);
    void setOrigin(const QPointF &origin);
    void setColor(const QColor &color);
    void setCornerRadius(qreal radius);

    void paint(QPainter *painter) override;

signals:
    void rippleChanged();

private:
    qreal progress_ = 0;
    QPointF origin_;
    QColor color_;
    qreal cornerRadius_ = 0;
};

} // namespace movra::shared

#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::shared {

// The star of CollectStarIcon in a 60 x 60 design square scaled to `size`:
// filled and outlined when collected, outlined only otherwise; nothing for
// an empty size.
void paintCollectStar(QPainter &painter, const QSizeF &size, const QColor &color, bool collected);

class CollectStarItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CollectStarPicture)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool collected READ collected WRITE setCollected NOTIFY collectedChanged)

public:
    explicit CollectStarItem(QQuickItem *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);
    bool collected() const { return collected_; }
    void setCollected(bool collected);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void collectedChanged();

private:
    QColor color_;
    bool collected_ = false;
};

} // namespace movra::shared

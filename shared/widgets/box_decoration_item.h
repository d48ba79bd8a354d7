#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::shared {

struct BoxShadowStyle
{
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
};

// A box's decoration: fill colour or gradient (a gradient paints no fill
// colour), border, a radius per corner and drop shadows.
struct BoxDecorationStyle
{
    QColor color;
    // Colours and stops from begin to end, in box alignment units (-1 to 1).
    QList<QColor> gradientColors;
    QList<qreal> gradientStops;
    QPointF gradientBegin{-1, 0};
    QPointF gradientEnd{1, 0};
    QColor borderColor;
    qreal borderWidth = 0;
    qreal topLeftRadius = 0;
    qreal topRightRadius = 0;
    qreal bottomRightRadius = 0;
    qreal bottomLeftRadius = 0;
    QList<BoxShadowStyle> shadows;
};

// How far shadows reach outside the box.
qreal boxShadowExtent(const QList<BoxShadowStyle> &shadows);
// Paints the decoration of `box`; shadows fall outside it by up to
// boxShadowExtent.
void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecorationStyle &decoration);

// The painted decoration behind DecoratedBox: this item covers the box and
// `extent` around it, where the shadows fall. `gradient` is an
// appLinearGradient or nothing; `shadows` a list of appBoxShadow values or
// of { color, offset, blur, spread } maps.
class BoxDecorationItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BoxDecorationPicture)
    Q_PROPERTY(QColor color MEMBER color_ WRITE setColor NOTIFY decorationChanged)
    Q_PROPERTY(QVariant gradient READ gradient WRITE setGradient NOTIFY decorationChanged)
    Q_PROPERTY(QColor borderColor MEMBER borderColor_ WRITE setBorderColor NOTIFY decorationChanged)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth_ WRITE setBorderWidth NOTIFY decorationChanged)
    Q_PROPERTY(qreal topLeftRadius MEMBER topLeft_ WRITE setTopLeftRadius NOTIFY decorationChanged)
    Q_PROPERTY(qreal topRightRadius MEMBER topRight_ WRITE setTopRightRadius NOTIFY decorationChanged)
    Q_PROPERTY(qreal bottomRightRadius MEMBER bottomRight_ WRITE setBottomRightRadius NOTIFY decorationChanged)
    Q_PROPERTY(qreal bottomLeftRadius MEMBER bottomLeft_ WRITE setBottomLeftRadius NOTIFY decorationChanged)
    Q_PROPERTY(QVariant shadows READ shadows WRITE setShadows NOTIFY decorationChanged)
    Q_PROPERTY(qreal extent READ extent NOTIFY decorationChanged)
    Q_PROPERTY(bool hasGradient READ hasGradient NOTIFY decorationChanged)

public:
    explicit BoxDecorationItem(QQuickItem *parent = nullptr);

    QVariant gradient() const { return gradient_; }
    void setGradient(const QVariant &gradient);
    QVariant shadows() const { return shadows_; }
    void setShadows(const QVariant &shadows);
    void setColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setBorderWidth(qreal width);
    void setTopLeftRadius(qreal radius);
    void setTopRightRadius(qreal radius);
    void setBottomRightRadius(qreal radius);
    void setBottomLeftRadius(qreal radius);
    qreal extent() const;
    bool hasGradient() const;

    BoxDecorationStyle decoration() const;
    void paint(QPainter *painter) override;

signals:
    void decorationChanged();

private:
    void changed();

    QColor color_;
    QVariant gradient_;
    QColor borderColor_;
    qreal borderWidth_ = 0;
    qreal topLeft_ = 0;
    qreal topRight_ = 0;
    qreal bottomRight_ = 0;
    qreal bottomLeft_ = 0;
    QVariant shadows_;
};

} // namespace movra::shared

#pragma once

// The reading tab's panel background: a rounded card whose top edge carries
// a triangular pointer up at the active module card. The drawing is a plain
// function of (painter, size, style), so that tests paint it into a QImage;
// ReadingPanelBackground shows it and repaints only when an input changes.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::features::reading {

// Where the pointer's centre sits across the panel, as a share of its
// width, for module `index` of `count`: (i + 0.5) / n, or in tablet
// landscape, where the module cards take the right 44 %, 0.56 + 0.44 ×
// (i + 0.5) / min(n, 4). No modules count as 4; i is clamped to the cards.
qreal panelPointerFraction(int index, int count, bool landscape);

struct PanelBackgroundStyle
{
    qreal pointerLeft = 0;    // the pointer's left edge
    qreal pointerWidth = 0;
    qreal pointerHeight = 0;  // also where the card's top edge runs
    qreal pointerDepth = 1;   // the flanks reach (w/2)·(h/d) to each side
    qreal radius = 0;         // the top corners'
    QColor fill;
    QColor gradientTop;       // with gradientBottom: a gradient over the box instead of the fill
    QColor gradientBottom;
    QColor border;            // invalid: no border
    qreal borderWidth = 0;
    QColor shadow;            // invalid: no shadow
    qreal shadowBlur = 0;     // the blur's sigma
    qreal shadowOffset = 0;   // downward

    bool operator==(const PanelBackgroundStyle &) const = default;
};

// The outline: apex, right flank, top edge, top-right corner, right side,
// bottom, left side, top-left corner, top edge, left flank.
QPainterPath panelOutline(QSizeF size, const PanelBackgroundStyle &style);
// The shadow (blurred, shifted down), then the fill or gradient, then the border.
void paintPanelBackground(QPainter &painter, QSizeF size, const PanelBackgroundStyle &style);

class ReadingPanelBackground : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal pointerLeft READ pointerLeft WRITE setPointerLeft NOTIFY styleChanged)
    Q_PROPERTY(qreal pointerWidth READ pointerWidth WRITE setPointerWidth NOTIFY styleChanged)
    Q_PROPERTY(qreal pointerHeight READ pointerHeight WRITE setPointerHeight NOTIFY styleChanged)
    Q_PROPERTY(qreal pointerDepth READ pointerDepth WRITE setPointerDepth NOTIFY styleChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY styleChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY styleChanged)
    Q_PROPERTY(QColor gradientTop READ gradientTop WRITE setGradientTop NOTIFY styleChanged)
    Q_PROPERTY(QColor gradientBottom READ gradientBottom WRITE setGradientBottom NOTIFY styleChanged)
    Q_PROPERTY(QColor border READ border WRITE setBorder NOTIFY styleChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY styleChanged)
    Q_PROPERTY(QColor shadow READ shadow WRITE setShadow NOTIFY styleChanged)
    Q_PROPERTY(qreal shadowBlur READ shadowBlur WRITE setShadowBlur NOTIFY styleChanged)
    Q_PROPERTY(qreal shadowOffset READ shadowOffset WRITE setShadowOffset NOTIFY styleChanged)

public:
    explicit ReadingPanelBackground(QQuickItem *parent = nullptr);

    const PanelBackgroundStyle &style() const { return style_; }

    // panelPointerFraction, for the view's binding of pointerLeft.
    Q_INVOKABLE qreal pointerFraction(int index, int count, bool landscape) const
    {
        return panelPointerFraction(index, count, landscape);
    }

    qreal pointerLeft() const { return style_.pointerLeft; }
    void setPointerLeft(qreal value) { update(&PanelBackgroundStyle::pointerLeft, value); }
    qreal pointerWidth() const { return style_.pointerWidth; }
    void setPointerWidth(qreal value) { update(&PanelBackgroundStyle::pointerWidth, value); }
    qreal pointerHeight() const { return style_.pointerHeight; }
    void setPointerHeight(qreal value) { update(&PanelBackgroundStyle::pointerHeight, value); }
    qreal pointerDepth() const { return style_.pointerDepth; }
    void setPointerDepth(qreal value) { update(&PanelBackgroundStyle::pointerDepth, value); }
    qreal radius() const { return style_.radius; }
    void setRadius(qreal value) { update(&PanelBackgroundStyle::radius, value); }
    QColor fill() const { return style_.fill; }
    void setFill(const QColor &value) { update(&PanelBackgroundStyle::fill, value); }
    QColor gradientTop() const { return style_.gradientTop; }
    void setGradientTop(const QColor &value) { update(&PanelBackgroundStyle::gradientTop, value); }
    QColor gradientBottom() const { return style_.gradientBottom; }
    void setGradientBottom(const QColor &value) { update(&PanelBackgroundStyle::gradientBottom, value); }
    QColor border() const { return style_.border; }
    void setBorder(const QColor &value) { update(&PanelBackgroundStyle::border, value); }
    qreal borderWidth() const { return style_.borderWidth; }
    void setBorderWidth(qreal value) { update(&PanelBackgroundStyle::borderWidth, value); }
    QColor shadow() const { return style_.shadow; }
    void setShadow(const QColor &value) { update(&PanelBackgroundStyle::shadow, value); }
    qreal shadowBlur() const { return style_.shadowBlur; }
    void setShadowBlur(qreal value) { update(&PanelBackgroundStyle::shadowBlur, value); }
    qreal shadowOffset() const { return style_.shadowOffset; }
    void setShadowOffset(qreal value) { update(&PanelBackgroundStyle::shadowOffset, value); }

    void paint(QPainter *painter) override;

signals:
    void styleChanged();

private:
    template<typename T>
    void update(T PanelBackgroundStyle::*field, const T &value)
    {
        if (style_.*field == value)
            return;
        style_.*field = value;
        emit styleChanged();
        QQuickPaintedItem::update();
    }

    PanelBackgroundStyle style_;
};

} // namespace movra::features::reading

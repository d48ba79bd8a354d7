/*
 * Paints a card background in three layers, back to front: a flattened radial shadow, a gradient
 * tab at the top right, then the body whose stepped top edge leaves the tab visible. The order
 * matters, because the body covers the tab's lower end. A change of an input property schedules a
 * repaint, and details scale with the corner radius.
 */
#include "features/wordbook/home/wordbook_card_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace movra::features::wordbook {

WordbookCardPainter::WordbookCardPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The input properties share this one signal, so a single connection repaints for a change to
    // whichever of them was set.
    connect(this, &WordbookCardPainter::inputsChanged, this, [this] { update(); });
}

QPainterPath WordbookCardPainter::bodyOutline(QSizeF size, double tabWidth, double tabHeight, double slope,
                                              double cornerRadius)
{
    const double w = size.width();
    const double h = size.height();
    const double r = std::clamp(cornerRadius, 0.0, std::min(w, h) / 2);
    // With a width of 300, tabWidth 100, slope 30 and radius 20, the step runs from x 200 to 230.
    // The bounds keep it between the two top corners.
    const double stepTop = std::max(r, w - tabWidth);
    const double stepBottom = std::min(w - r, stepTop + slope);
    // Leaves room for both right-hand corners: at height 120 and radius 20 the step can drop 80 at
    // most.
    const double lowered = std::min(tabHeight, h - 2 * r);
    QPainterPath path;
    path.moveTo(0, r);
    // Control points at 0.45 r from the corner bring the curve close to a quarter circle.
    path.cubicTo(0, r * 0.45, r * 0.45, 0, r, 0);
    path.lineTo(stepTop, 0);
    // Two smooth curves down to the tab's height.
    const double mid = (stepTop + stepBottom) / 2;
    path.cubicTo(mid, 0, mid, lowered, stepBottom, lowered);
    path.lineTo(w - r, lowered);
    path.cubicTo(w - r * 0.45, lowered, w, lowered + r * 0.55, w, lowered + r);
    path.lineTo(w, h - r);
    path.cubicTo(w, h - r * 0.45, w - r * 0.45, h, w - r, h);
    path.lineTo(r, h);
    path.cubicTo(r * 0.45, h, 0, h - r * 0.45, 0, h - r);
    path.closeSubpath();
    return path;
}

void WordbookCardPainter::paint(QPainter *painter)
{
    ++paintCount_;
    const QSizeF size(width(), height());
    if (size.isEmpty())
        return;
    // Detail sizes are relative to a radius of 20, so a radius of 10 halves them.
    const double unit = cornerRadius_ / 20.0;
    painter->setRenderHint(QPainter::Antialiasing);

    // The soft shadow under the bottom edge.
    const QRectF shadow(size.width() * 0.08, size.height() - 6 * unit, size.width() * 0.84, 12 * unit);
    QRadialGradient glow(shadow.center(), shadow.width() / 2);
    QColor faded = shadowColor_;
    faded.setAlpha(0);
    glow.setColorAt(0, shadowColor_);
    glow.setColorAt(1, faded);
    painter->save();
    painter->translate(shadow.center());
    // Squashes the circle around its own centre, so the radial gradient flattens into an ellipse
    // along with it.
    painter->scale(1.0, shadow.height() / shadow.width());
    painter->translate(-shadow.center());
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(shadow.center(), shadow.width() / 2, shadow.width() / 2);
    painter->restore();

    // The tab in the notch.
    const QRectF tab(size.width() - tabWidth_ + slope_ / 2, 0, tabWidth_ - slope_ / 2, tabHeight_ + 10 * unit);
    QLinearGradient orange(tab.topLeft(), tab.topRight());
    orange.setColorAt(0.0, QColor(0xFF, 0x98, 0x00));
    orange.setColorAt(0.69, QColor(0xF5, 0xBE, 0x36));
    orange.setColorAt(1.0, QColor(0xF5, 0xD1, 0x3A));
    painter->setBrush(orange);
    painter->setPen(QPen(highlightColor_, std::max(1.0, unit)));
    painter->drawRoundedRect(tab, 10 * unit, 10 * unit);

    // The body with its edge.
    const QPainterPath body = bodyOutline(size, tabWidth_, tabHeight_, slope_, cornerRadius_);
    QLinearGradient edge(0, 0, 0, size.height());
    QColor bottom = edgeColor_;
    bottom.setAlphaF(padStyle_ ? edgeColor_.alphaF() * 0.8 : 0.0);
    edge.setColorAt(0, edgeColor_);
    edge.setColorAt(1, bottom);
    painter->setBrush(bodyColor_);
    painter->setPen(QPen(QBrush(edge), std::max(1.0, unit * 1.5)));
    painter->drawPath(body);
    emit painted();
}

} // namespace movra::features::wordbook

#include "moc_wordbook_card_painter.cpp"

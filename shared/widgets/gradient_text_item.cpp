/*
 * Draws word-wrapped text filled with a linear gradient, as a free function for any painter and as
 * a Qt Quick item that holds the parameters. The setters for text and font re-measure through
 * relayout, while those for gradient and alignment only notify and ask for a repaint. When the
 * scene graph calls paint, the stored state goes to the free function. Measuring and drawing take
 * their text flags from the same helper, so both break lines by the same rules.
 */
#include "shared/widgets/gradient_text_item.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace movra::shared {

namespace {

constexpr int gradientTextFlags(Qt::Alignment alignment)
{
    return int(alignment | Qt::AlignTop) | Qt::TextWordWrap;
}

} // namespace

void paintGradientText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                       const core::AppLinearGradient &gradient, Qt::Alignment alignment)
{
    if (text.isEmpty() || box.isEmpty())
        return;
    const int flags = gradientTextFlags(alignment);
    const QRectF bounds = QFontMetricsF(font).boundingRect(box, flags, text);
    // Maps gradient coordinates from -1..1 onto the text bounds. With bounds starting at 50 and
    // 200 wide, x = -1 gives 50, x = 0 gives 150 and x = 1 gives 250.
    const auto at = [&](QPointF a) {
        return QPointF(bounds.left() + (a.x() + 1) / 2 * bounds.width(),
                       bounds.top() + (a.y() + 1) / 2 * bounds.height());
    };
    QLinearGradient fill(at(gradient.begin), at(gradient.end));
    const QList<qreal> stops = gradient.resolvedStops();
    // A colour without a matching stop goes to position 1. Stops are clamped because QGradient
    // rejects positions outside 0 to 1, which would lose the colour.
    for (qsizetype i = 0; i < gradient.colors.size(); ++i)
        fill.setColorAt(std::clamp<qreal>(i < stops.size() ? stops[i] : 1, 0, 1), gradient.colors[i]);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    // drawText colours glyphs with the pen, not the brush, so the gradient has to travel in the
    // pen.
    painter.setPen(QPen(QBrush(fill), 1));
    painter.drawText(box, flags, text);
    painter.restore();
}

GradientTextItem::GradientTextItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientTextItem::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void GradientTextItem::setFont(const QFont &font)
{
    if (font == font_)
        return;
    font_ = font;
    relayout();
}

void GradientTextItem::setGradient(const QVariant &gradient)
{
    // There is no equality check here, so each assignment notifies and repaints. The gradient does
    // not affect the size, so no relayout is needed.
    gradient_ = gradient;
    emit textChanged();
    update();
}

void GradientTextItem::setHorizontalAlignment(int alignment)
{
    // Vertical bits are dropped: Qt::AlignCenter is stored as Qt::AlignHCenter.
    const Qt::Alignment next = Qt::Alignment(alignment) & Qt::AlignHorizontal_Mask;
    if (next == alignment_)
        return;
    alignment_ = next;
    emit textChanged();
    update();
}

void GradientTextItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width can move line breaks. Ignoring height changes also keeps the implicit height
    // set in relayout from starting another pass.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void GradientTextItem::relayout()
{
    const QFontMetricsF metrics(font_);
    // Without a width there is nothing to wrap against, so a practically unlimited one is used.
    const qreal wrapWidth = width() > 0 ? width() : std::numeric_limits<qreal>::max() / 4;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6), gradientTextFlags(alignment_), text_);
    // Taken from the unwrapped text and not from the current width, so a resize caused by this
    // value computes the same value again and settles.
    setImplicitWidth(metrics.horizontalAdvance(text_));
    // Empty text keeps the height of one line, so the item does not collapse.
    setImplicitHeight(text_.isEmpty() ? metrics.height() : bounds.height());
    emit textChanged();
    update();
}

void GradientTextItem::paint(QPainter *painter)
{
    const auto gradient = gradient_.value<core::AppLinearGradient>();
    // The type must match exactly; an unset gradient or a value of another type paints nothing.
    if (gradient_.metaType() != QMetaType::fromType<core::AppLinearGradient>() || gradient.colors.isEmpty())
        return;
    paintGradientText(*painter, QRectF(0, 0, width(), height()), text_, font_, gradient, alignment_);
}

} // namespace movra::shared

#include "moc_gradient_text_item.cpp"

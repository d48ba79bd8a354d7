/*
 * Draws two dashed guide lines and optional centred text from a look struct, and wraps that
 * drawing in a Qt Quick painted item. Each setter edits a copy of the stored look through
 * changeLook and hands it to setLook, which drops equal looks and otherwise stores the new one,
 * updates the implicit size and asks for a repaint. The unscaled font and the scale are kept
 * beside the look, and scaledFont combines them into the font that is drawn and measured.
 */
#include "shared/widgets/word_guide_frame_item.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace movra::shared {

QList<double> guideDashStarts(double width)
{
    QList<double> starts;
    // The bound is strict: width 20 gives 0 and 10, width 25 gives 0, 10 and 20, and a zero or
    // negative width gives none. The last dash may run past the edge, as 20 + 6 does at width 25.
    for (double x = 0; x < width; x += 10)
        starts.append(x);
    return starts;
}

void paintWordGuideFrame(QPainter &painter, const QSizeF &size, const WordGuideFrameLook &look)
{
    for (const double share : {kGuideLineTop, kGuideLineBottom}) {
        const double y = size.height() * share;
        for (const double x : guideDashStarts(size.width()))
            painter.fillRect(QRectF(x, y, kGuideDashLength, 1), look.guideLineColor);
    }
    if (!look.paintsText || look.text.isEmpty())
        return;
    // Padding larger than the frame leaves an area of zero size at the padding's corner instead of
    // a negative one.
    const QRectF area(look.padding.left(), look.padding.top(),
                      std::max(0.0, size.width() - look.padding.left() - look.padding.right()),
                      std::max(0.0, size.height() - look.padding.top() - look.padding.bottom()));
    // Direction, font and pen are changed only between save and restore, so the caller's painter
    // keeps its own.
    painter.save();
    painter.setLayoutDirection(look.direction);
    painter.setFont(look.font);
    painter.setPen(look.textColor);
    // Centred on the area's centre even where the text is wider than it.
    const QSizeF text = wordGuideFrameSize({.text = look.text, .font = look.font});
    // The size was measured without padding, so it is the bare text's. With the area's centre at x
    // 50 and a text 120 wide, the box starts at -10 and overhangs both sides equally.
    const QRectF box(area.center().x() - text.width() / 2, area.center().y() - text.height() / 2, text.width(),
                     text.height());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, look.text);
    painter.restore();
}

QSizeF wordGuideFrameSize(const WordGuideFrameLook &look)
{
    const QFontMetricsF metrics(look.font);
    // The height comes from the font alone; the space only gives an empty text some width.
    const QString measured = look.text.isEmpty() ? QStringLiteral(" ") : look.text;
    return {metrics.horizontalAdvance(measured) + look.padding.left() + look.padding.right(),
            metrics.height() + look.padding.top() + look.padding.bottom()};
}

WordGuideFrameItem::WordGuideFrameItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Set directly rather than through setLook, so construction neither counts a repaint nor emits
    // lookChanged.
    look_.font = font_;
    const QSizeF size = wordGuideFrameSize(look_);
    setImplicitSize(size.width(), size.height());
}

void WordGuideFrameItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintWordGuideFrame(*painter, size(), look_);
}

QFont WordGuideFrameItem::scaledFont() const
{
    // Starting from the unscaled font keeps successive scale changes from multiplying up.
    QFont font = font_;
    if (textScale_ != 1) {
        // A font sized in points reports pixel size -1 and is scaled in points instead. Pixel
        // sizes are whole: 15 at scale 1.5 is 22.5 and becomes 23, and the floor of 1 keeps a tiny
        // scale from giving 0.
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, qRound(font.pixelSize() * textScale_)));
        else
            font.setPointSizeF(font.pointSizeF() * textScale_);
    }
    return font;
}

void WordGuideFrameItem::setLook(const WordGuideFrameLook &look)
{
    if (look == look_)
        return;
    look_ = look;
    // With text painting off the implicit size keeps its last value; switching it on changes the
    // look and so measures again.
    if (look_.paintsText) {
        const QSizeF size = wordGuideFrameSize(look_);
        setImplicitSize(size.width(), size.height());
    }
    ++repaintRequests_;
    update();
    emit lookChanged();
}

void WordGuideFrameItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the picture as it is, so only a new size asks for a repaint.
    if (newGeometry.size() != oldGeometry.size()) {
        ++repaintRequests_;
        update();
    }
}

void WordGuideFrameItem::setGuideLineColor(const QColor &color)
{
    changeLook([&](WordGuideFrameLook &look) { look.guideLineColor = color; });
}

void WordGuideFrameItem::setPaintsText(bool paints)
{
    changeLook([&](WordGuideFrameLook &look) { look.paintsText = paints; });
}

void WordGuideFrameItem::setText(const QString &text)
{
    changeLook([&](WordGuideFrameLook &look) { look.text = text; });
}

void WordGuideFrameItem::setFont(const QFont &font)
{
    // Stored first, because scaledFont reads it inside the edit.
    font_ = font;
    changeLook([&](WordGuideFrameLook &look) { look.font = scaledFont(); });
}

void WordGuideFrameItem::setTextColor(const QColor &color)
{
    changeLook([&](WordGuideFrameLook &look) { look.textColor = color; });
}

void WordGuideFrameItem::setTextScale(qreal scale)
{
    // Zero, negative and NaN scales all fail the comparison and count as 1.
    textScale_ = scale > 0 ? scale : 1;
    changeLook([&](WordGuideFrameLook &look) { look.font = scaledFont(); });
}

void WordGuideFrameItem::setLeftPadding(qreal value)
{
    changeLook([&](WordGuideFrameLook &look) { look.padding.setLeft(value); });
}

void WordGuideFrameItem::setTopPadding(qreal value)
{
    changeLook([&](WordGuideFrameLook &look) { look.padding.setTop(value); });
}

void WordGuideFrameItem::setRightPadding(qreal value)
{
    changeLook([&](WordGuideFrameLook &look) { look.padding.setRight(value); });
}

void WordGuideFrameItem::setBottomPadding(qreal value)
{
    changeLook([&](WordGuideFrameLook &look) { look.padding.setBottom(value); });
}

void WordGuideFrameItem::setTextDirection(Qt::LayoutDirection direction)
{
    changeLook([&](WordGuideFrameLook &look) { look.direction = direction; });
}

} // namespace movra::shared

#include "moc_word_guide_frame_item.cpp"

/*
 * Draws a round button picture, a disc or ring with a glyph on it, either still or moved by a
 * progress value. The item's setters store through assignAndRepaint and emit the shared
 * glyphChanged when it returns true. paint resolves the palette from the current colours and calls
 * paintPronunciationGlyph, which scales the painter, draws the background, applies the pulse and
 * then hands over to the function of the chosen style. All coordinates below are grid units, with
 * the centre at (23, 23).
 */
#include "shared/widgets/pronunciation_glyph_item.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movra::shared {

namespace {

constexpr qreal kPronunciationGrid = 46;

// The product is clamped because setAlphaF accepts only 0 to 1.
QColor pronunciationScaledAlpha(QColor color, qreal factor)
{
    color.setAlphaF(std::clamp(color.alphaF() * factor, 0.0, 1.0));
    return color;
}

QPainterPath pronunciationPolygon(std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        // The first point must be a moveTo; a path begun with lineTo would start with a line from
        // (0, 0).
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

void paintBrandPronunciationGlyph(QPainter &painter, PronunciationGlyph glyph, const PronunciationPalette &palette,
                                  std::optional<qreal> progress, qreal s)
{
    QPen pen(palette.glyphColor, 2.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (glyph == PronunciationGlyph::standard) {
        painter.drawPath(pronunciationPolygon(
            {{12.4, 17.6}, {19.4, 17.6}, {24.2, 12.3}, {24.2, 33.3}, {19.4, 28.0}, {12.4, 28.0}}, true));
        qreal k = 1;
        qreal h = 1;
        // Maps the sine s from -1..1 to u in 0..1, then to radius and opacity. At s = 1 the inner
        // arc has radius 5.2 * 1.12 = 5.824 at full opacity; at s = -1 it has 5.2 at opacity 0.12.
        // Without progress both factors stay 1.
        if (progress) {
            const qreal u = std::clamp(0.5 + 0.5 * s, 0.0, 1.0);
            k = 1 + 0.12 * u;
            h = 0.12 + 0.88 * u;
        }
        // The painter keeps its own copy of the pen, so a changed colour takes effect only after
        // setPen.
        pen.setColor(pronunciationScaledAlpha(palette.glyphColor, h));
        painter.setPen(pen);
        painter.drawPath(clockwiseArcPath({24.2, 22.8}, 5.2 * k, -0.82, 1.64));
        painter.drawPath(clockwiseArcPath({24.2, 22.8}, 9 * k, -0.95, 1.9));
        return;
    }
    // While animated the glyph is two upright bars, 4.3 units either side of the centre; at rest
    // it is a triangle pointing right.
    if (progress) {
        painter.drawLine(QPointF(18.7, 16.8), QPointF(18.7, 29.2));
        painter.drawLine(QPointF(27.3, 16.8), QPointF(27.3, 29.2));
    } else {
        painter.drawPath(pronunciationPolygon({{16.9, 13.6}, {31.4, 22.8}, {16.9, 32.0}}, true));
    }
}

void paintNeutralPronunciationGlyph(QPainter &painter, PronunciationGlyph glyph, const PronunciationPalette &palette,
                                    std::optional<qreal> progress, qreal s)
{
    // Having a progress is what counts, not its value: at progress 0 the active colour is already
    // used.
    const QColor color = progress ? palette.activeColor : palette.glyphColor;
    QPen pen(color, 1.54, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (glyph == PronunciationGlyph::standard) {
        struct Bar
        {
            qreal x, y1, y2;
        };
        static constexpr Bar bars[] = {{14.95, 19.87, 26.13},
                                       {18.97, 14.05, 31.94},
                                       {23.0, 19.87, 26.13},
                                       {27.02, 17.19, 28.82},
                                       {31.05, 20.32, 25.68}};
        for (int i = 0; i < 5; ++i) {
            qreal e = 1;
            if (progress) {
                // Each bar runs 0.16 of a cycle ahead of the one to its left, so the movement
                // travels across the row. The factor e swings between 0.62 and 1: at progress 0.59
                // the second bar has phase 0.75 and e = 0.62.
                const qreal phase = *progress + 0.16 * i;
                e = 0.81 + 0.19 * std::sin(2 * std::numbers::pi * (phase - std::floor(phase)));
            }
            const Bar &b = bars[i];
            // Scaling the distances from y = 23 shrinks a bar towards the middle line from both
            // ends. The second bar at e = 0.62 runs from about 17.45 to 28.54 instead of 14.05 to
            // 31.94.
            painter.drawLine(QPointF(b.x, 23 + (b.y1 - 23) * e), QPointF(b.x, 23 + (b.y2 - 23) * e));
        }
        return;
    }
    painter.drawEllipse(QPointF(19.74, 20.03), 4.98, 4.98);
    QPainterPath shoulders;
    shoulders.moveTo(27.22, 32.2);
    shoulders.cubicTo(27.22, 29.45, 23.87, 27.22, 19.74, 27.22);
    shoulders.cubicTo(15.61, 27.22, 12.27, 29.45, 12.27, 32.2);
    painter.drawPath(shoulders);
    // Only the arcs fade, since the circle and the shoulders are already drawn. The factor runs
    // from 0.25 to 1 with s, and is 0.625 at s = 0.
    pen.setColor(pronunciationScaledAlpha(color, progress ? 0.25 + 0.75 * (0.5 + 0.5 * s) : 1));
    painter.setPen(pen);
    const qreal quarter = std::numbers::pi / 4;
    painter.drawPath(clockwiseArcPath({24.45, 20.03}, 4.97, -quarter, 2 * quarter));
    painter.drawPath(clockwiseArcPath({24.45, 20.03}, 8.8, -quarter, 2 * quarter));
}

} // namespace

PronunciationPalette resolvePronunciationPalette(PronunciationStyle style, const QColor &paleGrey,
                                                 const QColor &darkText, const QColor &accent)
{
    // The values follow the field order disc, glyph, active, filled. The brand style ignores
    // paleGrey and darkText.
    if (style == PronunciationStyle::neutral)
        return {paleGrey, darkText, accent, true};
    return {accent, accent, accent, false};
}

void paintPronunciationGlyph(QPainter &painter, const QSizeF &size, PronunciationGlyph glyph,
                             PronunciationStyle style, const PronunciationPalette &palette,
                             std::optional<qreal> progress)
{
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!(size.width() > 0) || !(size.height() > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the width sets the scale: 92 wide gives 2, whatever the height.
    const qreal scale = size.width() / kPronunciationGrid;
    painter.scale(scale, scale);
    if (palette.filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.discColor);
        painter.drawEllipse(QPointF(23, 23), 23, 23);
    } else {
        painter.setPen(QPen(palette.discColor, 2.25));
        painter.setBrush(Qt::NoBrush);
        // The radius leaves room for the pen: 21.8 plus half of 2.25 is 22.925, just inside the
        // grid's 23.
        painter.drawEllipse(QPointF(23, 23), 21.8, 21.8);
    }
    qreal s = 0;
    if (progress) {
        // One unit of progress is one full pulse: 0.25 enlarges the glyph to 1.09, 0.75 shrinks it
        // to 0.91. The translations keep the centre in place, and the background, drawn before,
        // does not pulse.
        s = std::sin(2 * std::numbers::pi * *progress);
        painter.translate(23, 23);
        painter.scale(1 + 0.09 * s, 1 + 0.09 * s);
        painter.translate(-23, -23);
    }
    if (style == PronunciationStyle::neutral)
        paintNeutralPronunciationGlyph(painter, glyph, palette, progress, s);
    else
        paintBrandPronunciationGlyph(painter, glyph, palette, progress, s);
    painter.restore();
}

PronunciationGlyphItem::PronunciationGlyphItem(QQuickItem *parent) : AudioGlyphItem(parent) {}

QString PronunciationGlyphItem::glyphName() const
{
    return glyph_ == PronunciationGlyph::mine ? QStringLiteral("mine") : QStringLiteral("standard");
}

void PronunciationGlyphItem::setGlyphName(const QString &name)
{
    // Any name other than "mine" selects the standard glyph, so glyphName may read back
    // differently from what was set.
    if (assignAndRepaint(glyph_, name == QLatin1String("mine") ? PronunciationGlyph::mine
                                                                : PronunciationGlyph::standard))
        emit glyphChanged();
}

QString PronunciationGlyphItem::styleName() const
{
    return style_ == PronunciationStyle::neutral ? QStringLiteral("neutral") : QStringLiteral("brand");
}

void PronunciationGlyphItem::setStyleName(const QString &name)
{
    // Any name other than "neutral" selects the brand style.
    if (assignAndRepaint(style_, name == QLatin1String("neutral") ? PronunciationStyle::neutral
                                                                   : PronunciationStyle::brand))
        emit glyphChanged();
}

void PronunciationGlyphItem::setPaleGrey(const QColor &c)
{
    if (assignAndRepaint(paleGrey_, c))
        emit glyphChanged();
}

void PronunciationGlyphItem::setDarkText(const QColor &c)
{
    if (assignAndRepaint(darkText_, c))
        emit glyphChanged();
}

void PronunciationGlyphItem::setAccent(const QColor &c)
{
    if (assignAndRepaint(accent_, c))
        emit glyphChanged();
}

void PronunciationGlyphItem::paint(QPainter *painter)
{
    paintPronunciationGlyph(*painter, size(), glyph_, style_,
                            resolvePronunciationPalette(style_, paleGrey_, darkText_, accent_), progress());
}

} // namespace movra::shared

#include "moc_pronunciation_glyph_item.cpp"

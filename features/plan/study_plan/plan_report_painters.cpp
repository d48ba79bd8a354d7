/*
 * Draws dashed lines and a progress ring with QPainter and offers them to QML as painted items.
 * The drawing is done by free functions that take size and values as arguments; each item holds
 * those values and hands them over in paint. An item's setter ignores an unchanged value, and
 * otherwise stores it, emits the change and asks for a repaint.
 */
#include "features/plan/study_plan/plan_report_painters.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace movra::features::plan::study_plan {

namespace {

// Length of a dash and also of a gap, so one period is 6.
constexpr qreal kDash = 3;

} // namespace

std::vector<qreal> verticalDashStarts(qreal height)
{
    std::vector<qreal> starts;
    // A height of 10 gives starts at 0 and 6; a height of 0 or less gives none.
    for (qreal y = 0; y < height; y += 2 * kDash)
        starts.push_back(y);
    return starts;
}

void paintVerticalDashes(QPainter &painter, QSizeF size, const QColor &color)
{
    QPen pen(color, 1);
    // A flat cap ends the dash exactly at its end points; a square or round cap would eat into the
    // gaps.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const qreal x = size.width() / 2;
    for (const qreal y : verticalDashStarts(size.height()))
        painter.drawLine(QPointF(x, y), QPointF(x, y + kDash));
}

void paintHorizontalDashes(QPainter &painter, QSizeF size, const QColor &color, qreal dash)
{
    // With a dash of 0 the loop below would never advance, and with a negative one x would move
    // away from the width.
    if (dash <= 0)
        return;
    // The pen is as thick as the item is high, so the dashes fill the height, but never thinner
    // than 1.
    QPen pen(color, std::max<qreal>(1, size.height()));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const qreal y = size.height() / 2;
    // The last dash is cut at the right edge: width 10 and dash 4 give 0 to 4 and 8 to 10.
    for (qreal x = 0; x < size.width(); x += 2 * dash)
        painter.drawLine(QPointF(x, y), QPointF(std::min(x + dash, size.width()), y));
}

void paintCircleProgress(QPainter &painter, QSizeF size, qreal fraction, const QColor &track, const QColor &value,
                         qreal stroke)
{
    const qreal side = std::min(size.width(), size.height());
    // The ring's rectangle is side minus stroke wide, so at this size nothing would be left of it.
    if (side <= stroke)
        return;
    // The pen straddles the outline, so the centred square is inset by half the stroke to keep the
    // ring within the size. For 40 by 30 with stroke 4 the ring starts at (7, 2) and is 26 wide.
    const QRectF ring((size.width() - side) / 2 + stroke / 2, (size.height() - side) / 2 + stroke / 2, side - stroke,
                      side - stroke);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QPen pen(track, stroke);
    painter.setPen(pen);
    painter.drawEllipse(ring);
    const qreal shown = std::clamp<qreal>(fraction, 0, 1);
    // The round cap could leave a dot at the top even for an empty arc, so only the track is
    // drawn.
    if (shown <= 0)
        return;
    pen.setColor(value);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt's angles are in 1/16 degree, counter-clockwise from three o'clock.
    painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(shown * 360 * 16)));
}

qreal circleProgressFraction(double percent)
{
    // NaN would pass through clamp unchanged, so it is caught first; an infinite value also gives
    // an empty ring, not a full one.
    if (!std::isfinite(percent))
        return 0;
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

QString circleProgressText(double percent)
{
    // Converting NaN or infinity to an integer is undefined, so these read "0%".
    if (!std::isfinite(percent))
        percent = 0;
    // std::round rounds halves away from zero.
    return QString::number(static_cast<qint64>(std::round(percent))) + QLatin1Char('%');
}

PlanVerticalDashLine::PlanVerticalDashLine(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void PlanVerticalDashLine::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void PlanVerticalDashLine::paint(QPainter *painter)
{
    paintVerticalDashes(*painter, size(), color_);
}

PlanDashedLine::PlanDashedLine(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void PlanDashedLine::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void PlanDashedLine::setDash(qreal dash)
{
    if (qFuzzyCompare(dash_, dash))
        return;
    dash_ = dash;
    emit dashChanged();
    update();
}

void PlanDashedLine::paint(QPainter *painter)
{
    paintHorizontalDashes(*painter, size(), color_, dash_);
}

PlanCircleProgress::PlanCircleProgress(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PlanCircleProgress::setProgress(qreal progress)
{
    // qFuzzyCompare is relative and does not work well against 0, the value progress starts from;
    // adding 1 to both sides avoids that.
    if (qFuzzyCompare(progress_ + 1, progress + 1))
        return;
    progress_ = progress;
    emit progressChanged();
    update();
}

void PlanCircleProgress::setTrackColor(const QColor &color)
{
    if (track_ == color)
        return;
    track_ = color;
    // Both colour properties share this signal, so bindings to either are evaluated again.
    emit colorsChanged();
    update();
}

void PlanCircleProgress::setValueColor(const QColor &color)
{
    if (value_ == color)
        return;
    value_ = color;
    emit colorsChanged();
    update();
}

void PlanCircleProgress::setStroke(qreal stroke)
{
    if (qFuzzyCompare(stroke_, stroke))
        return;
    stroke_ = stroke;
    emit strokeChanged();
    update();
}

void PlanCircleProgress::paint(QPainter *painter)
{
    paintCircleProgress(*painter, size(), progress_, track_, value_, stroke_);
}

} // namespace movra::features::plan::study_plan

#include "moc_plan_report_painters.cpp"

#pragma once

// The plan views' drawings as plain functions of (painter, size, values),
// so that tests paint them into a QImage, and the painted items that show
// them: the report's vertical dashes, the setting sheet's dashed separator
// and the report's completion ring.

#include <QColor>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QPainter;

namespace movra::features::plan::study_plan {

// Dashes of 3 with gaps of 3 from the top, 1 wide along the vertical centre.
std::vector<qreal> verticalDashStarts(qreal height);
void paintVerticalDashes(QPainter &painter, QSizeF size, const QColor &color);
// Dashes and gaps of `dash` across the full width, along the horizontal centre.
void paintHorizontalDashes(QPainter &painter, QSizeF size, const QColor &color, qreal dash);
// A ring of `stroke` inside the size: the track whole, the value from the
// top, clockwise, over `fraction` (0..1) of the circle.
void paintCircleProgress(QPainter &painter, QSizeF size, qreal fraction, const QColor &track, const QColor &value,
                         qreal stroke);
// The ring's share of a percentage: percent / 100 limited to 0..1.
qreal circleProgressFraction(double percent);
// The percentage to the nearest whole number, halves away from zero, and "%";
// not limited (150 reads "150%").
QString circleProgressText(double percent);

class PlanVerticalDashLine : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit PlanVerticalDashLine(QQuickItem *parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    void paint(QPainter *painter) override;

signals:
    void colorChanged();

private:
    QColor color_;
};

class PlanDashedLine : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal dash READ dash WRITE setDash NOTIFY dashChanged)

public:
    explicit PlanDashedLine(QQuickItem *parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    qreal dash() const { return dash_; }
    void setDash(qreal dash);
    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void dashChanged();

private:
    QColor color_;
    qreal dash_ = 4;
};

class PlanCircleProgress : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The ring's share now (the view animates it).
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor valueColor READ valueColor WRITE setValueColor NOTIFY colorsChanged)
    Q_PROPERTY(qreal stroke READ stroke WRITE setStroke NOTIFY strokeChanged)

public:
    explicit PlanCircleProgress(QQuickItem *parent = nullptr);
    qreal progress() const { return progress_; }
    void setProgress(qreal progress);
    QColor trackColor() const { return track_; }
    void setTrackColor(const QColor &color);
    QColor valueColor() const { return value_; }
    void setValueColor(const QColor &color);
    qreal stroke() const { return stroke_; }
    void setStroke(qreal stroke);
    void paint(QPainter *painter) override;

    Q_INVOKABLE static qreal fractionOf(double percent) { return circleProgressFraction(percent); }
    Q_INVOKABLE static QString textOf(double percent) { return circleProgressText(percent); }

signals:
    void progressChanged();
    void colorsChanged();
    void strokeChanged();

private:
    qreal progress_ = 0;
    QColor track_;
    QColor value_;
    qreal stroke_ = 4;
};

} // namespace movra::features::plan::study_plan

#pragma once

#include <QPainterPath>
#include <QQuickPaintedItem>

#include <optional>

namespace movra::shared {

// An open arc about `centre`; angles in radians clockwise from +x (y down),
// as the glyph drawings give them.
QPainterPath clockwiseArcPath(QPointF centre, qreal radius, qreal fromRadians, qreal sweepRadians);

// Base of the painted audio glyphs: `progress` is the animation's value from
// 0 to 1, or below 0 for the still picture (GlyphAnimation.progress).
class AudioGlyphItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progressValue WRITE setProgress NOTIFY progressChanged)

public:
    explicit AudioGlyphItem(QQuickItem *parent = nullptr);

    qreal progressValue() const { return progress_; }
    void setProgress(qreal progress);
    std::optional<qreal> progress() const;

signals:
    void progressChanged();

protected:
    // Stores `value` and repaints when it differs.
    template<typename T>
    bool assignAndRepaint(T &field, const T &value)
    {
        if (field == value)
            return false;
        field = value;
        update();
        return true;
    }

private:
    qreal progress_ = -1;
};

} // namespace movra::shared

#pragma once

#include "features/wordbook/home/study_card_shapes.h"

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The tap surface of one study card, laid over the card's box: it takes
// only presses inside the card's tap shape (others fall through to the item
// below) and, while pressed, paints `tintColor` clipped to that shape.
//
//   StudyCardTapArea { kind: "export"; unitScale: width / 744 * ...; onTapped: ... }
//
// `box` and `artRect` are the kind's rectangles in card units.
class StudyCardTapArea : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(double unitScale READ unitScale WRITE setUnitScale NOTIFY unitScaleChanged)
    Q_PROPERTY(bool tapEnabled READ tapEnabled WRITE setTapEnabled NOTIFY tapEnabledChanged)
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor NOTIFY tintColorChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(QRectF box READ box NOTIFY kindChanged)
    Q_PROPERTY(QRectF artRect READ artRect NOTIFY kindChanged)

public:
    explicit StudyCardTapArea(QQuickItem *parent = nullptr);

    QString kind() const { return kindName_; }
    void setKind(const QString &kind);
    double unitScale() const { return scale_; }
    void setUnitScale(double scale);
    bool tapEnabled() const { return tapEnabled_; }
    void setTapEnabled(bool enabled);
    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor &color);
    bool pressed() const { return pressed_; }
    QRectF box() const;
    QRectF artRect() const;

    // In item coordinates: inside the tap shape.
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter) override;

    // The tap shape in item coordinates (tests).
    QPainterPath tapShape() const { return shape_; }

signals:
    void kindChanged();
    void unitScaleChanged();
    void tapEnabledChanged();
    void tintColorChanged();
    void pressedChanged();
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;

private:
    void rebuildShape();
    void setPressed(bool pressed);

    QString kindName_;
    std::optional<StudyCardKind> kind_;
    double scale_ = 1;
    bool tapEnabled_ = true;
    QColor tint_ = QColor(0, 0, 0, 26);
    bool pressed_ = false;
    QPainterPath shape_;
};

} // namespace movra::features::wordbook

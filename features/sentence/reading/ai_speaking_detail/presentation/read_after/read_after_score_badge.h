#pragma once

// The score badge's pieces: its colour by score and the painter of its
// upper-right triangle, drawn by a painted item that repaints only when its
// colour changes. ReadAfterScoreBadge.qml writes the score over it.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::features::sentence::ai_speaking_detail {

inline const QColor kScoreHigh = QColor(0x8D, 0xE2, 0x75);
inline const QColor kScoreMedium = QColor(0xFF, 0x95, 0x00);
inline const QColor kScoreLow = QColor(0xFF, 0x50, 0x32);

// Above 80 high, 61 to 80 medium, else low.
QColor readAfterScoreColor(int score);

// The triangle of the top-left, top-right and bottom-right corners.
void paintScoreTriangle(QPainter &painter, const QSizeF &size, const QColor &colour);

class ReadAfterScoreTriangle : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit ReadAfterScoreTriangle(QQuickItem *parent = nullptr);

    QColor color() const { return colour_; }
    void setColor(const QColor &colour);
    void paint(QPainter *painter) override;
    // Colour changes that asked for a paint.
    int repaints() const { return repaints_; }
    Q_INVOKABLE QColor colorOf(int score) const { return readAfterScoreColor(score); }

signals:
    void colorChanged();

private:
    QColor colour_ = kScoreLow;
    int repaints_ = 0;
};

} // namespace movra::features::sentence::ai_speaking_detail

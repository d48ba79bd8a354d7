#pragma once

// The painted background of the home book card: the body with the notch of
// the "切换教材" tab at its top right, the tab's gradient, the edge and the
// soft shadow below. It repaints only when one of its inputs changes, and
// takes no taps.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordbookCardPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool padStyle MEMBER padStyle_ NOTIFY inputsChanged)
    Q_PROPERTY(double tabWidth MEMBER tabWidth_ NOTIFY inputsChanged)
    Q_PROPERTY(double tabHeight MEMBER tabHeight_ NOTIFY inputsChanged)
    Q_PROPERTY(double slope MEMBER slope_ NOTIFY inputsChanged)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius_ NOTIFY inputsChanged)
    Q_PROPERTY(QColor bodyColor MEMBER bodyColor_ NOTIFY inputsChanged)
    Q_PROPERTY(QColor edgeColor MEMBER edgeColor_ NOTIFY inputsChanged)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor_ NOTIFY inputsChanged)
    Q_PROPERTY(QColor highlightColor MEMBER highlightColor_ NOTIFY inputsChanged)
    // How often the card was painted (tests).
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit WordbookCardPainter(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
    int paintCount() const { return paintCount_; }

    // The body's outline in a card of `size`: a rounded rectangle whose top
    // edge steps down, right of the tab's left end, to the tab's height.
    static QPainterPath bodyOutline(QSizeF size, double tabWidth, double tabHeight, double slope,
                                    double cornerRadius);

signals:
    void inputsChanged();
    void painted();

private:
    bool padStyle_ = false;
    double tabWidth_ = 0;
    double tabHeight_ = 0;
    double slope_ = 0;
    double cornerRadius_ = 20;
    QColor bodyColor_ = Qt::white;
    QColor edgeColor_ = Qt::white;
    QColor shadowColor_ = QColor(0, 0, 0, 40);
    QColor highlightColor_ = QColor(0xFF, 0xF7, 0xAC);
    int paintCount_ = 0;
};

} // namespace movra::features::wordbook

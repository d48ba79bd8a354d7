#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace movra::features::account {

// Draws the dropdown's body (UserDropdownBubbleBorder) filled and shadowed.
// The body is the item less `shadowBlur` on every side (and less
// `shadowOffsetY` at the bottom), so the shadow has room to fall.
class UserDropdownBubble : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal arrowWidth MEMBER arrowWidth_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal arrowHeight MEMBER arrowHeight_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal arrowOffset MEMBER arrowOffset_ NOTIFY shapeChanged)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY shapeChanged)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal shadowOffsetY MEMBER shadowOffsetY_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal shadowBlur MEMBER shadowBlur_ NOTIFY shapeChanged)

public:
    explicit UserDropdownBubble(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

signals:
    void shapeChanged();

private:
    qreal cornerRadius_ = 0;
    qreal arrowWidth_ = 0;
    qreal arrowHeight_ = 0;
    qreal arrowOffset_ = 0;
    QColor color_ = Qt::white;
    QColor shadowColor_ = Qt::transparent;
    qreal shadowOffsetY_ = 0;
    qreal shadowBlur_ = 0;
};

} // namespace movra::features::account

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::shared {

// What the writing-guide frame paints over its decoration.
struct WordGuideFrameLook
{
    QColor guideLineColor;
    bool paintsText = true;
    QString text;
    QFont font;
    QColor textColor;
    QMarginsF padding;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const WordGuideFrameLook &) const = default;
};

// Where the dashes of a guide line start across `width`: every 10 logical
// pixels from 0, each 6 long, for every start left of the right edge.
inline constexpr double kGuideDashLength = 6;
QList<double> guideDashStarts(double width);

// The guide lines' heights as shares of the frame's height.
inline constexpr double kGuideLineTop = 0.31;
inline constexpr double kGuideLineBottom = 0.72;

// Paints the two dashed guide lines across `size`, then (painted mode) the
// text centred inside the padding.
void paintWordGuideFrame(QPainter &painter, const QSizeF &size, const WordGuideFrameLook &look);
// The size of the text on one line ("" measured as one space) plus padding.
QSizeF wordGuideFrameSize(const WordGuideFrameLook &look);

// The painted layer of WordWithBgFrame. In painted mode (`paintsText`) its
// implicit size is the text's plus the padding. It repaints only when the
// guide-line colour, the text, its style, the direction, the text scale or
// the padding change (and when it is resized).
class WordGuideFrameItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordGuideFramePicture)
    Q_PROPERTY(QColor guideLineColor READ guideLineColor WRITE setGuideLineColor NOTIFY lookChanged)
    Q_PROPERTY(bool paintsText READ paintsText WRITE setPaintsText NOTIFY lookChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY lookChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY lookChanged)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY lookChanged)
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY lookChanged)
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY lookChanged)
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY lookChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY lookChanged)
    Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection WRITE setTextDirection NOTIFY lookChanged)

public:
    explicit WordGuideFrameItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QColor guideLineColor() const { return look_.guideLineColor; }
    void setGuideLineColor(const QColor &color);
    bool paintsText() const { return look_.paintsText; }
    void setPaintsText(bool paints);
    QString text() const { return look_.text; }
    void setText(const QString &text);
    QFont font() const { return font_; }
    void setFont(const QFont &font);
    QColor textColor() const { return look_.textColor; }
    void setTextColor(const QColor &color);
    qreal textScale() const { return textScale_; }
    void setTextScale(qreal scale);
    qreal leftPadding() const { return look_.padding.left(); }
    void setLeftPadding(qreal value);
    qreal topPadding() const { return look_.padding.top(); }
    void setTopPadding(qreal value);
    qreal rightPadding() const { return look_.padding.right(); }
    void setRightPadding(qreal value);
    qreal bottomPadding() const { return look_.padding.bottom(); }
    void setBottomPadding(qreal value);
    Qt::LayoutDirection textDirection() const { return look_.direction; }
    void setTextDirection(Qt::LayoutDirection direction);

    const WordGuideFrameLook &look() const { return look_; }
    // How many repaints were asked for (tests).
    int repaintRequests() const { return repaintRequests_; }

signals:
    void lookChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setLook(const WordGuideFrameLook &look);
    template <typename Edit>
    void changeLook(Edit edit)
    {
        WordGuideFrameLook look = look_;
        edit(look);
        setLook(look);
    }
    QFont scaledFont() const;

    WordGuideFrameLook look_;
    QFont font_;
    qreal textScale_ = 1;
    int repaintRequests_ = 0;
};

} // namespace movra::shared

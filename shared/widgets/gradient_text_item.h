#pragma once

#include "core/theme/app_linear_gradient.h"

#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::shared {

// Paints `text` in `box` (wrapped at words, placed by `alignment`) with the
// gradient laid over the text's own bounds, so that a short centred text
// still runs from the first colour to the last.
void paintGradientText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                       const core::AppLinearGradient &gradient, Qt::Alignment alignment);

// A text painted with a theme gradient (Theme.gradients.*):
// GradientText { text: "PDF文件地址"; gradient: Theme.gradients.titleGradient }.
// Its implicit height is the wrapped text's at its width.
class GradientTextItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GradientText)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY textChanged)
    Q_PROPERTY(QVariant gradient READ gradient WRITE setGradient NOTIFY textChanged)
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY textChanged)

public:
    explicit GradientTextItem(QQuickItem *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);
    QFont font() const { return font_; }
    void setFont(const QFont &font);
    QVariant gradient() const { return gradient_; }
    void setGradient(const QVariant &gradient);
    int horizontalAlignment() const { return int(alignment_); }
    void setHorizontalAlignment(int alignment);

    void paint(QPainter *painter) override;

signals:
    void textChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();

    QString text_;
    QFont font_;
    QVariant gradient_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

} // namespace movra::shared

#pragma once

// The colour of a heat map word: a selected cell is solid, else the CSS
// linear gradient of examFreqColor, else its hex colour, else the fallback.
// FrequencyFillBox paints it as a box decoration in QML.

#include "shared/widgets/box_decoration_item.h"

#include "core/theme/app_linear_gradient.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook::frequency_heatmap {

struct FrequencyFill
{
    QColor color;
    std::optional<core::AppLinearGradient> gradient;
    bool operator==(const FrequencyFill &) const = default;
};

FrequencyFill frequencyFill(const std::optional<QString> &examFreqColor, bool selected, const QColor &selectedColor,
                            const QColor &fallback);

struct FrequencyCorners
{
    qreal radius = 0;
    // The hot band of the selected row meets the row's border.
    bool squareRight = false;
};

shared::BoxDecorationStyle frequencyDecoration(const FrequencyFill &fill, FrequencyCorners corners);

class FrequencyFillItem : public shared::BoxDecorationItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FrequencyFillBox)
    // A text or nothing.
    Q_PROPERTY(QVariant examFreqColor READ examFreqColor WRITE setExamFreqColor NOTIFY fillChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY fillChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor NOTIFY fillChanged)
    Q_PROPERTY(QColor fallbackColor READ fallbackColor WRITE setFallbackColor NOTIFY fillChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY fillChanged)
    Q_PROPERTY(bool squareRight READ squareRight WRITE setSquareRight NOTIFY fillChanged)

public:
    explicit FrequencyFillItem(QQuickItem *parent = nullptr);

    QVariant examFreqColor() const { return examFreqColor_; }
    void setExamFreqColor(const QVariant &text);
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    QColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor &color);
    QColor fallbackColor() const { return fallbackColor_; }
    void setFallbackColor(const QColor &color);
    qreal cornerRadius() const { return corners_.radius; }
    void setCornerRadius(qreal radius);
    bool squareRight() const { return corners_.squareRight; }
    void setSquareRight(bool square);

signals:
    void fillChanged();

private:
    void apply();

    QVariant examFreqColor_;
    bool selected_ = false;
    QColor selectedColor_;
    QColor fallbackColor_;
    FrequencyCorners corners_;
};

} // namespace movra::features::wordbook::frequency_heatmap

/*
 * Turns a word's colour text and selected flag into a fill, and the fill into a box style with
 * rounded corners. The setters of the QML item all work alike: an unchanged value is dropped, a
 * new one is stored and apply() recomputes the whole decoration from the stored fields. Nothing is
 * accumulated between passes, so properties may be set in any order.
 */
#include "features/wordbook/frequency_heatmap/frequency_colors.h"

#include "core/theme/color_text_parser.h"

namespace movra::features::wordbook::frequency_heatmap {

FrequencyFill frequencyFill(const std::optional<QString> &examFreqColor, bool selected, const QColor &selectedColor,
                            const QColor &fallback)
{
    if (selected)
        return {selectedColor, std::nullopt};
    // Tried before the hex colour. A gradient is paired with a transparent colour so that no solid
    // fill lies beneath it.
    if (auto gradient = core::parseCssLinearGradient(examFreqColor))
        return {QColor(Qt::transparent), std::move(gradient)};
    return {core::parseHexColor(examFreqColor).value_or(fallback), std::nullopt};
}

shared::BoxDecorationStyle frequencyDecoration(const FrequencyFill &fill, FrequencyCorners corners)
{
    shared::BoxDecorationStyle style;
    style.color = fill.color;
    if (fill.gradient) {
        style.gradientColors = fill.gradient->colors;
        style.gradientStops = fill.gradient->resolvedStops();
        style.gradientBegin = fill.gradient->begin;
        style.gradientEnd = fill.gradient->end;
    }
    style.topLeftRadius = corners.radius;
    style.bottomLeftRadius = corners.radius;
    // With radius 6 and squareRight set, the left corners get 6 and the right ones 0.
    style.topRightRadius = corners.squareRight ? 0 : corners.radius;
    style.bottomRightRadius = corners.squareRight ? 0 : corners.radius;
    return style;
}

FrequencyFillItem::FrequencyFillItem(QQuickItem *parent) : BoxDecorationItem(parent) {}

void FrequencyFillItem::setExamFreqColor(const QVariant &text)
{
    if (text == examFreqColor_)
        return;
    examFreqColor_ = text;
    apply();
}

void FrequencyFillItem::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    apply();
}

void FrequencyFillItem::setSelectedColor(const QColor &color)
{
    if (color == selectedColor_)
        return;
    selectedColor_ = color;
    apply();
}

void FrequencyFillItem::setFallbackColor(const QColor &color)
{
    if (color == fallbackColor_)
        return;
    fallbackColor_ = color;
    apply();
}

void FrequencyFillItem::setCornerRadius(qreal radius)
{
    if (radius == corners_.radius)
        return;
    corners_.radius = radius;
    apply();
}

void FrequencyFillItem::setSquareRight(bool square)
{
    if (square == corners_.squareRight)
        return;
    corners_.squareRight = square;
    apply();
}

void FrequencyFillItem::apply()
{
    // Only a QVariant that holds a QString counts as colour text; a number or an empty value
    // becomes nullopt instead of being converted to a string.
    const std::optional<QString> text = examFreqColor_.typeId() == QMetaType::QString
        ? std::optional(examFreqColor_.toString())
        : std::nullopt;
    const FrequencyFill fill = frequencyFill(text, selected_, selectedColor_, fallbackColor_);
    const shared::BoxDecorationStyle style = frequencyDecoration(fill, corners_);
    setColor(style.color);
    // Set on each pass, with an empty QVariant when there is no gradient, so that one from an
    // earlier text is not left in place.
    setGradient(fill.gradient ? QVariant::fromValue(*fill.gradient) : QVariant());
    setTopLeftRadius(style.topLeftRadius);
    setTopRightRadius(style.topRightRadius);
    setBottomRightRadius(style.bottomRightRadius);
    setBottomLeftRadius(style.bottomLeftRadius);
    // The one notify signal of all six properties, sent after the base item has its new values.
    emit fillChanged();
}

} // namespace movra::features::wordbook::frequency_heatmap

#include "moc_frequency_colors.cpp"

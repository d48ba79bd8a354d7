/*
 * Computes the sizes of a word row from the screen units and hands them to QML as a map. Sizes
 * coming from QML are first reduced to a usable number or nothing, and nothing selects the preset
 * value. The struct holds plain numbers, so a map already handed out does not follow later changes
 * of the units; QML has to call again.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_style.h"

namespace movra::features::wordbook {
namespace {

std::optional<double> wordListStyleSize(const QVariant &value)
{
    bool ok = false;
    const double size = value.toDouble(&ok);
    // Null, text that is not a number, zero and negative sizes count as not given, just like
    // undefined. A numeric text such as "32" is accepted as 32.
    if (!value.isValid() || value.isNull() || !ok || size <= 0)
        return std::nullopt;
    return size;
}

} // namespace

WordListItemStyle WordListItemStyle::workList(const core::SizeUnits &units, bool bigWords, bool selected,
                                              std::optional<double> meaningFontSize,
                                              std::optional<double> phoneticFontSize)
{
    WordListItemStyle style;
    // `bigWords` matters only on a pad: landscape takes 86 or 72 through rpx, portrait 66 or 52
    // through calcWidth. Elsewhere the word stays at rpx(47) either way.
    if (!units.isPad())
        style.wordFontSize = units.rpx(47);
    else if (units.isPadLandscape())
        style.wordFontSize = units.rpx(bigWords ? 86 : 72);
    else
        style.wordFontSize = units.calcWidth(bigWords ? 66 : 52);
    style.wordFontWeight = 700;
    style.meaningFontSize = meaningFontSize.value_or(units.rpxModel(40, 30));
    style.phoneticFontSize = phoneticFontSize.value_or(units.rpx(40));
    style.wordPadding = units.rpx(units.isPad() ? 30 : 20);
    // On a pad this is a plain 20 that does not go through the units, unlike the word padding
    // above.
    style.meaningPadding = units.isPad() ? 20 : units.rpx(20);
    style.selected = selected;
    style.leftBorderWidth = units.rpx(4);
    style.bottomLineWidth = units.rpx(1);
    style.selectedBorderWidth = units.rpx(4);
    style.actionIconMarginRight = units.rpx(5);
    style.actionRowPadding = 0;
    return style;
}

QVariantMap WordListItemStyle::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("wordFontSize"), wordFontSize},
        {QStringLiteral("wordFontWeight"), wordFontWeight},
        {QStringLiteral("meaningFontSize"), meaningFontSize},
        {QStringLiteral("phoneticFontSize"), phoneticFontSize},
        {QStringLiteral("wordPadding"), wordPadding},
        {QStringLiteral("meaningPadding"), meaningPadding},
        {QStringLiteral("selected"), selected},
        {QStringLiteral("leftBorderWidth"), leftBorderWidth},
        {QStringLiteral("bottomLineWidth"), bottomLineWidth},
        {QStringLiteral("selectedBorderWidth"), selectedBorderWidth},
        {QStringLiteral("actionIconMarginRight"), actionIconMarginRight},
        {QStringLiteral("actionRowPadding"), actionRowPadding},
    };
    // The key is left out when no minimum is set, so QML reads it as undefined and not as a height
    // of 0. The `workList` preset does not set it.
    if (minHeight)
        map.insert(QStringLiteral("minHeight"), *minHeight);
    return map;
}

WordListItemStyles::WordListItemStyles(QObject *parent) : QObject(parent) {}

QVariantMap WordListItemStyles::workList(const core::SizeUnits &units, bool bigWords, bool selected,
                                         const QVariant &meaningFontSize, const QVariant &phoneticFontSize) const
{
    return WordListItemStyle::workList(units, bigWords, selected, wordListStyleSize(meaningFontSize),
                                       wordListStyleSize(phoneticFontSize))
        .toVariantMap();
}

} // namespace movra::features::wordbook

#include "moc_word_list_item_style.cpp"

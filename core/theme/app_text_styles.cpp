/*
 * Builds the light and dark sets of text styles and blends two sets. A row of MOVRA_TEXT_STYLES
 * carries the light and the dark values of one style, so both builders expand the same list and
 * differ in the columns they take; the groups are colour lists written out in each builder. A set
 * is built on the first call of its accessor and shared from then on. Blending walks the same
 * lists, so a style added there needs no further code here, while a new group also needs its
 * colours in both builders or it stays empty.
 */
#include "core/theme/app_text_styles.h"

#include <initializer_list>

namespace movra::core {

namespace {

// Group styles set a colour only, so size and weight stay 0 and are inherited. The colours are
// 0xAARRGGBB, and fromRgba keeps their alpha.
QList<AppTextStyle> group(std::initializer_list<QRgb> colors)
{
    QList<AppTextStyle> styles;
    for (QRgb c : colors)
        styles.append(AppTextStyle{QColor::fromRgba(c)});
    return styles;
}

AppTextStyles makeLightTextStyles()
{
    AppTextStyles s;
// The light set takes the first three values of a row as colour, size and weight.
#define MOVRA_TEXT_STYLE_INIT(name, lc, ls, lw, dc, ds, dw) s.name = AppTextStyle{QColor::fromRgba(lc), ls, lw};
    MOVRA_TEXT_STYLES(MOVRA_TEXT_STYLE_INIT)
#undef MOVRA_TEXT_STYLE_INIT
    s.rankStyles = group({0xFFE1AB28, 0xFF884512, 0xFFBF8536});
    // QML picks a group's style by index, so the order of the colours matters and has to match the
    // dark set.
    s.storeStyles = group({0xFF591B00, 0xFF773600, 0xFF999999, 0xFFFCA313, 0xFFDA8F45, 0xFF999999, 0xFFFC4F00});
    s.rewardStyles = group({0xFFBC5B00, 0xFF6E3E00});
    s.badgeStyles = group({0xFFD79F2F, 0xFFEF9408, 0xFF999999, 0xFFCB6A00, 0xFFCA6900, 0xFF623815});
    s.propStyles = group({0xFFA89D3E, 0xFFFFB504, 0xFFE3662A});
    s.cardAccentStyles = group({0xFF673F05, 0xFF4D0101, 0xFFECCA94, 0xFFFF561F, 0xFF6B3A00});
    s.formStyles = group({0xFFFF7000, 0xFF262626, 0xFF333333, 0xFF3A92F9});
    s.greyScaleStyles = group({0xFF666666, 0xFF999999, 0xFF333333});
    s.tabChipStyles = group({0xFF333333, 0xFF666666});
    s.selectionStyles = group({0xFF666666, 0xFF666666});
    s.filterStyles = group({0xFF666666, 0xFF666666, 0xFF999999, 0xFF999999});
    return s;
}

AppTextStyles makeDarkTextStyles()
{
    AppTextStyles s;
// The dark set takes the last three values of the same row.
#define MOVRA_TEXT_STYLE_INIT(name, lc, ls, lw, dc, ds, dw) s.name = AppTextStyle{QColor::fromRgba(dc), ds, dw};
    MOVRA_TEXT_STYLES(MOVRA_TEXT_STYLE_INIT)
#undef MOVRA_TEXT_STYLE_INIT
    s.rankStyles = group({0xFFE1AB28, 0xFF884512, 0xFFBF8536});
    s.storeStyles = group({0xFF591B00, 0xFF773600, 0xFF8A8A8A, 0xFFFCA313, 0xFFDA8F45, 0xFF8A8A8A, 0xFFFC4F00});
    s.rewardStyles = group({0xFFBC5B00, 0xFF6E3E00});
    s.badgeStyles = group({0xFFD79F2F, 0xFFEF9408, 0xFF8A8A8A, 0xFFCB6A00, 0xFFCA6900, 0xFF623815});
    s.propStyles = group({0xFFA89D3E, 0xFFFFB504, 0xFFE3662A});
    s.cardAccentStyles = group({0xFF673F05, 0xFF4D0101, 0xFFECCA94, 0xFFFF561F, 0xFF6B3A00});
    s.formStyles = group({0xFFFF7000, 0xFFEDEDED, 0xFFEDEDED, 0xFF3A92F9});
    s.greyScaleStyles = group({0xFFB4B4B4, 0xFF8A8A8A, 0xFFEDEDED});
    s.tabChipStyles = group({0xFFEDEDED, 0xFFB4B4B4});
    s.selectionStyles = group({0xFFB4B4B4, 0xFFB4B4B4});
    s.filterStyles = group({0xFFB4B4B4, 0xFFB4B4B4, 0xFF8A8A8A, 0xFF8A8A8A});
    return s;
}

// Blends two groups index by index. Groups of different length have no pairing, so one is taken
// whole: a while t is below 0.5, b from there on.
QList<AppTextStyle> lerpGroup(const QList<AppTextStyle> &a, const QList<AppTextStyle> &b, double t)
{
    if (a.size() != b.size())
        return t < 0.5 ? a : b;
    QList<AppTextStyle> out;
    out.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        out.append(AppTextStyle::lerp(a.at(i), b.at(i), t));
    return out;
}

} // namespace

const AppTextStyles &AppTextStyles::light()
{
    static const AppTextStyles set = makeLightTextStyles();
    return set;
}

const AppTextStyles &AppTextStyles::dark()
{
    static const AppTextStyles set = makeDarkTextStyles();
    return set;
}

AppTextStyles AppTextStyles::lerp(const AppTextStyles &a, const AppTextStyles &b, double t)
{
    AppTextStyles s;
#define MOVRA_TEXT_STYLE_LERP(name, lc, ls, lw, dc, ds, dw) s.name = AppTextStyle::lerp(a.name, b.name, t);
    MOVRA_TEXT_STYLES(MOVRA_TEXT_STYLE_LERP)
#undef MOVRA_TEXT_STYLE_LERP
#define MOVRA_TEXT_GROUP_LERP(name, count) s.name = lerpGroup(a.name, b.name, t);
    MOVRA_TEXT_STYLE_GROUPS(MOVRA_TEXT_GROUP_LERP)
#undef MOVRA_TEXT_GROUP_LERP
    return s;
}

QVariantList AppTextStyles::toVariantList(const QList<AppTextStyle> &styles)
{
    QVariantList list;
    list.reserve(styles.size());
    for (const AppTextStyle &s : styles)
        list.append(QVariant::fromValue(s));
    return list;
}

} // namespace movra::core

#include "moc_app_text_styles.cpp"

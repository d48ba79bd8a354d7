/*
 * Tests pin the values of the light and dark theme sets and the rules for choosing and blending
 * them. AppTheme::of picks colours, text styles and gradients by skin and metrics by the big-words
 * flag; lerp then mixes two themes, blending colours gradually but switching gradients and metrics
 * at the midpoint. The last test follows the same blend through QmlTheme over time. The light()
 * and dark() sets are shared, so a test that needs an altered set works on a copy.
 */
#include "core/theme/app_theme.h"
#include "core/theme/qml_theme.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace movra::core;

namespace {

TEST(AppColors, TokensOfBothSets)
{
    // Pairs one token's colour in both sets with its expected 0xAARRGGBB value; the token text
    // only labels failures. A token name describes a role, not a fixed colour: "black" is F5F5F5
    // in the dark set.
    struct Case
    {
        const char *token;
        QColor light;
        QColor dark;
        QRgb lightValue;
        QRgb darkValue;
    };
    const AppColors &l = AppColors::light();
    const AppColors &d = AppColors::dark();
    const Case cases[] = {
        {"transparent", l.transparent, d.transparent, 0x00000000, 0x00000000},
        {"black", l.black, d.black, 0xFF000000, 0xFFF5F5F5},
        {"textTitle", l.textTitle, d.textTitle, 0xFF262626, 0xFFEDEDED},
        {"brandOrange", l.brandOrange, d.brandOrange, 0xFFF9843A, 0xFFF9843A},
        {"exportShadow", l.exportShadow, d.exportShadow, 0x40A38566, 0x40D2B79B},
        {"courseOverlay", l.courseOverlay, d.courseOverlay, 0x36CCC9C7, 0x363A3A3A},
        {"surface", l.surface, d.surface, 0xFFFFFFFF, 0xFF1E1E1E},
        {"mask", l.mask, d.mask, 0x80000000, 0x80000000},
        {"maskStrong", l.maskStrong, d.maskStrong, 0xB3000000, 0xCC000000},
        {"maskDeep", l.maskDeep, d.maskDeep, 0xB3000000, 0xE6000000},
        {"error", l.error, d.error, 0xFFFF4040, 0xFFFF6B6B},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.light.rgba(), c.lightValue) << c.token;
        EXPECT_EQ(c.dark.rgba(), c.darkValue) << c.token;
    }
}

TEST(AppColors, LerpBlendsEveryChannelIncludingAlpha)
{
    const AppColors &l = AppColors::light();
    const AppColors &d = AppColors::dark();
    // Both ends must be exact, without rounding drift, so that a finished blend compares equal to
    // its target set.
    EXPECT_EQ(AppColors::lerp(l, d, 0.0), l);
    EXPECT_EQ(AppColors::lerp(l, d, 1.0), d);

    // Each channel is averaged by itself: 0xF6 is 246 and 0x12 is 18, which gives 132, or 0x84.
    const AppColors half = AppColors::lerp(l, d, 0.5);
    EXPECT_EQ(half.pageBackground.rgba(), 0xFF848484u); // F6 and 12
    EXPECT_EQ(half.maskDeep.rgba(), 0xCD000000u);       // B3 and E6, 204.5 rounds up
    EXPECT_EQ(half.brandOrange.rgba(), 0xFFF9843Au);    // the same in both sets
}

TEST(AppSkin, OnlyTheExactNameDarkGivesTheDarkSkin)
{
    // The comparison is case-sensitive and does not trim, and an unknown or empty name falls back
    // to light instead of failing.
    EXPECT_EQ(appSkinFromName(u"dark"), AppSkin::dark);
    for (QStringView name : {u"Dark", u"night", u"light", u"", u" dark"})
        EXPECT_EQ(appSkinFromName(name), AppSkin::light) << name.toString().toStdString();
}

TEST(AppTheme, SkinChoosesTheSetsAndFlagTheMetrics)
{
    const AppTheme dark = AppTheme::of(AppSkin::dark, true);
    EXPECT_TRUE(dark.dark);
    EXPECT_EQ(dark.colors, AppColors::dark());
    EXPECT_EQ(dark.textStyles, AppTextStyles::dark());
    // Compared by address: a theme points to the shared gradient set, whereas colours and text
    // styles are compared by value.
    EXPECT_EQ(dark.gradients, &AppGradients::dark());
    EXPECT_TRUE(dark.metrics->bigWords());

    const AppTheme light = AppTheme::of(appSkinFromName(u"night"), false);
    EXPECT_FALSE(light.dark);
    EXPECT_EQ(light.colors, AppColors::light());
    EXPECT_EQ(light.gradients, &AppGradients::light());
    EXPECT_FALSE(light.metrics->bigWords());
}

TEST(AppTheme, ChromeValues)
{
    const AppTheme light = AppTheme::of(AppSkin::light, false);
    // QColor::rgb() leaves the alpha out, so colour and opacity are checked separately; 0.3 × 255
    // is 76.5, which rounds to 77.
    EXPECT_EQ(light.dividerColor().rgb(), QColor(0xDA, 0xDA, 0xDA).rgb());
    EXPECT_EQ(light.dividerColor().alpha(), 77); // 30% opacity
    EXPECT_EQ(light.primary().rgba(), 0xFFF9843Au);
    EXPECT_EQ(light.scaffoldBackground().rgba(), 0xFFF6F6F6u);
    const AppTextStyle title = light.appBarTitleStyle();
    EXPECT_EQ(title.color.rgba(), 0xFF262626u);
    EXPECT_EQ(title.size, 17);
    EXPECT_EQ(title.weight, 600);
    EXPECT_EQ(light.titleLarge(), light.textStyles.displayTitle);
    EXPECT_EQ(light.labelSmall(), light.textStyles.small);
}

TEST(AppTheme, GradientsAndMetricsSwitchHalfWayColoursBlend)
{
    const AppTheme a = AppTheme::of(AppSkin::light, false);
    const AppTheme b = AppTheme::of(AppSkin::dark, true);

    // Just below the midpoint the pointers to gradients and metrics must still be those of the
    // start theme, while the colours already match neither end.
    const AppTheme before = AppTheme::lerp(a, b, 0.49);
    EXPECT_EQ(before.gradients, a.gradients);
    EXPECT_EQ(before.metrics, a.metrics);
    EXPECT_NE(before.colors, a.colors);
    EXPECT_NE(before.colors, b.colors);

    // The midpoint itself belongs to the target: at exactly 0.5 the gradients, the metrics and the
    // dark flag have all switched.
    const AppTheme after = AppTheme::lerp(a, b, 0.5);
    EXPECT_EQ(after.gradients, b.gradients);
    EXPECT_EQ(after.metrics, b.metrics);
    EXPECT_TRUE(after.dark);
}

TEST(AppMetrics, BigWordsFlag)
{
    // With the flag on, v() returns its second argument and the big-only values exist. With it
    // off, v() returns the first and the others are absent.
    const AppMetrics &on = AppMetrics::of(true);
    EXPECT_EQ(on.v(14, 16), 16);
    EXPECT_EQ(on.bigOnlyOpt(2), 2.0);
    const auto border = on.phoneticButtonBorderOpt(QColor(Qt::red));
    ASSERT_TRUE(border);
    EXPECT_EQ(border->width, 2.0);
    EXPECT_EQ(border->color, QColor(Qt::red));

    const AppMetrics &off = AppMetrics::of(false);
    EXPECT_EQ(off.v(14, 16), 14);
    EXPECT_FALSE(off.bigOnlyOpt(2));
    EXPECT_FALSE(off.phoneticButtonBorderOpt(QColor(Qt::red)));
    // bigOnly reports an absent value through isValid(), where bigOnlyOpt returns an empty
    // optional.
    EXPECT_FALSE(off.bigOnly(2).isValid());
}

TEST(AppTextStyles, SetsAndGroups)
{
    const AppTextStyles &l = AppTextStyles::light();
    const AppTextStyles &d = AppTextStyles::dark();
    // The fields are colour, size and weight. A size or weight of 0 means the style leaves it
    // unset, as with the body weight and the chip label size.
    EXPECT_EQ(l.displayTitle, (AppTextStyle{QColor::fromRgba(0xFF262626), 24, 600}));
    EXPECT_EQ(d.body, (AppTextStyle{QColor::fromRgba(0xFFB4B4B4), 14, 0}));
    EXPECT_EQ(d.chipLabel, (AppTextStyle{QColor::fromRgba(0xFFEDEDED), 0, 600}));
    // Kept from the light set in the dark set.
    EXPECT_EQ(d.errorText, l.errorText);
    EXPECT_EQ(d.warningRed.color.rgba(), 0xCCE43D33u);
    EXPECT_EQ(d.bookBadge, l.bookBadge);
    EXPECT_EQ(d.storeStyles.at(6).color.rgba(), 0xFFFC4F00u);

// MOVRA_TEXT_STYLE_GROUPS applies this macro to each group it lists with the expected count, so
// the groups need not be repeated here. The expansion uses the local names l and d.
#define MOVRA_EXPECT_GROUP_SIZE(name, count)                                                                 \
    EXPECT_EQ(l.name.size(), count) << #name;                                                                \
    EXPECT_EQ(d.name.size(), count) << #name;
    MOVRA_TEXT_STYLE_GROUPS(MOVRA_EXPECT_GROUP_SIZE)
#undef MOVRA_EXPECT_GROUP_SIZE

    const QFont font = l.pageTitle.font();
    EXPECT_EQ(font.family(), QStringLiteral("Inter"));
    EXPECT_EQ(font.pixelSize(), 17);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
}

TEST(AppTextStyle, LerpBlendsWhatBothSidesSet)
{
    const AppTextStyle a{QColor::fromRgba(0xFF000000), 10, 400};
    const AppTextStyle b{QColor::fromRgba(0xFFFFFFFF), 20, 0};
    // At 0.4 the size is 10 + 0.4 × 10 = 14 and the red channel is 0.4 × 255 = 102.
    const AppTextStyle mid = AppTextStyle::lerp(a, b, 0.4);
    EXPECT_EQ(mid.size, 14);
    EXPECT_EQ(mid.weight, 400); // b inherits its weight: switches at 0.5
    EXPECT_EQ(mid.color.red(), 102);
    EXPECT_EQ(AppTextStyle::lerp(a, b, 0.5).weight, 0);
    // When both weights are set they are blended, but to a whole hundred: halfway between 400 and
    // 700 is 550, which comes out as 600.
    EXPECT_EQ(AppTextStyle::lerp(a, AppTextStyle{a.color, 10, 700}, 0.5).weight, 600);
}

TEST(AppGradients, ComputedMembers)
{
    for (const AppGradients *g : {&AppGradients::light(), &AppGradients::dark()}) {
        EXPECT_EQ(g->readingCourseAccent().rgba(), 0xFFFB8A3Bu);
        const AppLinearGradient reverse = g->teamBannerReverse();
        // Only the order of the colours is reversed; the begin and end points stay, so the banner
        // is mirrored without turning its direction.
        QList<QColor> expected = g->teamBannerGradient.colors;
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(reverse.colors, expected);
        EXPECT_EQ(reverse.begin, g->teamBannerGradient.begin);
        EXPECT_EQ(reverse.end, g->teamBannerGradient.end);
        EXPECT_TRUE(reverse.stops.isEmpty());
        EXPECT_EQ(g->contentStudy().begin, AppLinearGradient::bottomLeft);
        EXPECT_EQ(g->contentStudy().end, AppLinearGradient::topRight);
    }
    const AppGradients &d = AppGradients::dark();
    EXPECT_EQ(d.skeletonBaseColor().rgba(), 0xFF2E2E2Eu);
    EXPECT_EQ(d.skeletonHighlightColor().rgba(), 0xFF3A3A3Au);
    EXPECT_EQ(d.courseCardDecorations.first().color.rgba(), 0xFF1E1E1Eu);

    // A copy keeps the shared dark set intact for other tests. The accent depends on the course
    // card decorations, so an empty list must raise an error, not yield some default colour.
    AppGradients broken = d;
    broken.courseCardDecorations.clear();
    EXPECT_THROW(broken.readingCourseAccent(), std::logic_error);
}

TEST(AppGradients, DarkSeriesCardsUseTheForegroundAtLowOpacity)
{
    const AppGradients &l = AppGradients::light();
    const AppGradients &d = AppGradients::dark();
    // Stops the test before the fixed index 3 is read from a shorter list.
    ASSERT_EQ(d.seriesCardColors.size(), 4);
    EXPECT_EQ(l.seriesCardColors.at(0)[u"background"].rgba(), 0xFFFFF4EFu);
    for (const AppColorGroup &pair : d.seriesCardColors) {
        const QColor fg = pair[u"foreground"];
        const QColor bg = pair[u"background"];
        // The background is the foreground's RGB with a lower alpha: 0.16 × 255 is 40.8, which
        // rounds to 41.
        EXPECT_EQ(bg.rgb(), fg.rgb());
        EXPECT_EQ(bg.alpha(), 41); // 0.16 opacity
    }
    EXPECT_EQ(d.seriesCardColors.at(3)[u"foreground"].rgba(), 0xFF48B1FDu);
}

TEST(QmlTheme, FlagChangeBlendsAndSwitchesMetricsOnTheWay)
{
    QmlTheme theme;
    // Applies skin and flag at once, as the checks that follow directly show, so the blend below
    // starts from a settled theme.
    theme.reset(AppSkin::dark, false);
    EXPECT_TRUE(theme.dark());
    EXPECT_FALSE(theme.metrics()->bigWords());

    int metricsChanges = 0;
    QObject::connect(&theme, &QmlTheme::metricsChanged, [&] { ++metricsChanges; });
    // bigWords() reports the requested flag immediately, whereas metrics() follows the running
    // blend and changes later.
    theme.setBigWords(true);
    EXPECT_TRUE(theme.bigWords());
    EXPECT_FALSE(theme.metrics()->bigWords()); // not yet half-way
    EXPECT_TRUE(movra::test::runUntil([&] { return theme.metrics()->bigWords(); }, 2000));
    // The blend takes several steps, but the signal may fire only when the metrics really change.
    EXPECT_EQ(metricsChanges, 1);
    // Both ends of this blend use the dark colours, so blending must leave them exactly equal.
    EXPECT_EQ(theme.colors(), AppColors::dark());
}

} // namespace

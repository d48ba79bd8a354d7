/*
 * Builds the light and dark sets of gradients, box decorations, shadows, border sides and colour
 * groups. Small helpers turn colour numbers into Qt values and assemble them; makeLightGradients()
 * fills a set from literals, and makeDarkGradients() copies that set and overwrites the parts that
 * differ. light() and dark() build their set on first use and hand out the same object afterwards,
 * with dark() asking light() for its starting point. The remaining methods derive a gradient, an
 * accent colour or a QML list on request.
 */
#include "core/theme/app_gradients.h"

#include <initializer_list>
#include <stdexcept>

namespace movra::core {

namespace {

using G = AppLinearGradient;

// fromRgba() keeps the top byte as alpha, which the QColor constructor taking a QRgb would drop:
// 0x99FDFCF9 gets alpha 153, not 255.
QColor rgba(QRgb v) { return QColor::fromRgba(v); }

// Begin and end are the points the colours run between. Stops may stay empty; where they are
// given, the callers here pass one per colour, in rising order from 0, and nothing in this
// function checks that the counts match.
G lin(std::initializer_list<QRgb> colors, QPointF begin, QPointF end, std::initializer_list<qreal> stops = {})
{
    G g;
    for (QRgb c : colors)
        g.colors.append(rgba(c));
    g.stops = QList<qreal>(stops);
    g.begin = begin;
    g.end = end;
    return g;
}

G horizontal(QRgb from, QRgb to) { return lin({from, to}, G::centerLeft, G::centerRight); }
G vertical(QRgb from, QRgb to) { return lin({from, to}, G::topCenter, G::bottomCenter); }

// The width has to be above 0 to count as a border: AppBorderSide::isNone() treats 0 as no side at
// all.
AppBorderSide side(QRgb color, qreal width = 1) { return AppBorderSide{rgba(color), width}; }

// The braces fill AppBoxShadow by position. Blur and spread have the same type, so swapping those
// fields in the class would swap their values here without a compile error.
AppBoxShadow shadow(QRgb color, QPointF offset, qreal blur, qreal spread = 0)
{
    return AppBoxShadow{rgba(color), offset, blur, spread};
}

// Gives a box without border, gradient or shadow, because those fields keep the defaults of
// AppDecoration; a radius left out means square corners.
AppDecoration box(QRgb fill, qreal radius = 0)
{
    AppDecoration d;
    d.color = rgba(fill);
    d.radius = radius;
    return d;
}

AppDecoration bordered(QRgb fill, QRgb border, qreal radius, qreal width = 1)
{
    AppDecoration d = box(fill, radius);
    d.withBorder(side(border, width));
    return d;
}

// The flag has to be set together with the gradient, as AppDecoration does not derive one from the
// other. The plain colour stays at its transparent default.
AppDecoration graded(const G &gradient, qreal radius)
{
    AppDecoration d;
    d.hasGradient = true;
    d.gradient = gradient;
    d.radius = radius;
    return d;
}

// Works on its own copy of the decoration and replaces the shadow list rather than adding to it.
AppDecoration shadowed(AppDecoration d, QList<AppBoxShadow> shadows)
{
    d.shadows = std::move(shadows);
    return d;
}

// makeDarkGradients() looks these two names up again; with a different name here it would throw
// std::logic_error while building the dark set.
AppColorGroup seriesPair(QRgb background, QRgb foreground)
{
    return AppColorGroup{{"background", background}, {"foreground", foreground}};
}

// Fills the set member by member. The order matters where a later line reads an earlier member, as
// the bottom bar and the reading panel do with their shadows. Lists are addressed by position and
// colour groups by name, and the dark set relies on both.
AppGradients makeLightGradients()
{
    AppGradients g;
    g.brandGradient = horizontal(0xFFFF9A3D, 0xFFF9843A);
    g.greenGradient = vertical(0xFFAFEBA0, 0xFF75CB60);
    g.goldGradient = vertical(0xFFFDE569, 0xFFFFBD35);
    g.yellowGradient = horizontal(0xFFFFE000, 0xFFFFC700);
    g.bronzeGradient = vertical(0xFFECC06F, 0xFFDAA22C);
    g.creamGradient = horizontal(0xFFFFF6BD, 0xFFFFFCE6);
    // The last colour is partly see-through: alpha 0x99 is 153 of 255, or 60 percent. The border
    // is added afterwards because graded() sets none.
    g.creamCardDecoration = graded(lin({0xFFFEF5C5, 0xFFFDF9E4, 0x99FDFCF9}, G::topCenter, G::bottomCenter), 8);
    g.creamCardDecoration.withBorder(side(0xFFFFE9B4));
    g.calendarDayDecoration =
        shadowed(bordered(0xFFFFFFFF, 0xFFF0F0F0, 8), {shadow(0x14000000, {0, 2}, 6)});
    g.orangeButtonGradient = horizontal(0xFFFFB166, 0xFFF9843A);
    g.orangeDiagonalGradient = lin({0xFFF9843A, 0xFFFFB55F}, G::topLeft, G::bottomRight);
    g.orangeRiseGradient = horizontal(0xFFFF7400, 0xFFFFA24E);
    g.orangeDeepGradient = horizontal(0xFFEB8521, 0xFFEB5C00);
    // The second colour is placed at 0.5322 of the way down instead of at the bottom edge. The
    // dark set repeats the same stop with other colours, so a change of shape has to be made in
    // both.
    g.planViewGradient = lin({0xFFFFE8D6, 0xFFF6F6F6}, G::topCenter, G::bottomCenter, {0, 0.5322});
    g.unitEditGradient = lin({0xFFFFEEE0, 0xFFF5F7FB}, G::topCenter, G::bottomCenter, {0, 0.66});
    g.maroonGradient = vertical(0xFF4C0000, 0xFF8F583F);
    g.crimsonGradient = vertical(0xFF4C0000, 0xFFB20000);
    // The first colour stands at both 0 and 0.5, so the left half stays flat and the blend runs
    // over the right half only. crimsonGradient has the same two end colours but blends along its
    // whole length, top to bottom.
    g.crimsonBandGradient = lin({0xFF4C0000, 0xFF4C0000, 0xFFB20000}, G::centerLeft, G::centerRight, {0, 0.5, 1});
    g.redOrangeDiagonalGradient = lin({0xFFFF773C, 0xFFFF443A}, G::topLeft, G::bottomRight);
    g.redOrangeGradient = horizontal(0xFFFFA356, 0xFFFF462B);
    g.goldCardDecoration = graded(lin({0xFFFFE6B4, 0xFFFFF1D3, 0xFFFFF8E9}, G::topCenter, G::bottomCenter), 12);
    g.goldCardDecoration.withBorder(side(0xFFF9A623));
    g.highlightCardDecoration = bordered(0xFFFFF8F3, 0xFFFFD9BF, 12);
    g.contestBoardGradient = lin({0xFFFFF1E0, 0xFFE4F1FF}, G::topLeft, G::bottomRight);
    g.teamBannerGradient = lin({0xFFFF841A, 0xFFFFB27A, 0xFF7EBBFF}, G::centerLeft, G::centerRight);
    // The same three colours as creamCardDecoration, but with the middle one pulled up to 0.3, so
    // the fade into the see-through colour takes the remaining 70 percent.
    g.creamFadeGradient = lin({0xFFFEF5C5, 0xFFFDF9E4, 0x99FDFCF9}, G::topCenter, G::bottomCenter, {0, 0.3, 1});
    g.lemonGradient = horizontal(0xFFFCEBA7, 0xFFFFDD3C);
    g.greyPair = {rgba(0xFFE3E3E3), rgba(0xFF8E8E8E)};
    g.yellowPair = {rgba(0xFFFEF1AB), rgba(0xFFFFE35E)};
    // Fixes the direction to left to right for the list below, where each entry gives four colours
    // and four stops.
    auto card = [](std::initializer_list<QRgb> colors, std::initializer_list<qreal> stops) {
        return lin(colors, G::centerLeft, G::centerRight, stops);
    };
    g.cardGradients = {
        card({0xFFFFECE6, 0xFFFFEEE8, 0xFFFFF7F1, 0xFFFFEBE5}, {0, 0.5, 0.85, 1}),
        card({0xFFE4F1FF, 0xFFE6F5FF, 0xFFEFF9FF, 0xFFE0ECFB}, {0, 0.5, 0.85, 1}),
        card({0xFFFFF5CF, 0xFFFFF5CF, 0xFFFFF8DC, 0xFFFFF5CF}, {0, 0.48, 0.86, 1}),
        card({0xFF95D5FF, 0xFFB1E0FF, 0xFFFFFFFF, 0xFFD0ECFF}, {0, 0.48, 0.84, 1}),
        card({0xFF9CC7FF, 0xFFEDF5FF, 0xFFEBF4FE, 0xFF9CC7FF}, {0, 0.5, 0.85, 1}),
        card({0xFFC8CFFF, 0xFFF1EDFF, 0xFFEBF4FE, 0xFFC8CFFF}, {0, 0.46, 0.85, 1}),
        card({0xFFFFE69B, 0xFFFFF9EB, 0xFFFFFDF5, 0xFFFFE39B}, {0, 0.5, 0.85, 1}),
    };
    g.spokenChatGradient = horizontal(0xFFFFF3E8, 0xFFFFE3CC);
    g.goldenGradient = horizontal(0xFFFFE19A, 0xFFE6C06D);
    // The top border of the first entry is the colour that readingCourseAccent() returns, here
    // 0xFFFB8A3B. Putting another card first changes that accent, and a first card without a
    // border makes the method throw.
    g.courseCardDecorations = {bordered(0xFFFFF5EE, 0xFFFB8A3B, 12), bordered(0xFFEEF8FF, 0xFF48B1FD, 12),
                               bordered(0xFFF2FBEF, 0xFF3BD973, 12)};
    g.calendarDecoration = shadowed(box(0xFFFFFFFF, 12), {shadow(0x0F000000, {0, 2}, 8)});
    // The order counts: the dark set replaces only the entry at index 1. The last entry has a
    // fully transparent fill, so only its border shows.
    g.dateTabDecorations = {box(0xFFF9843A, 16), box(0xFFF5F5F5, 16), bordered(0x00000000, 0xFFF9843A, 16)};
    // Only the top and left sides get a width; right and bottom keep width 0, so hasBorder() is
    // true although two sides are missing. The fill is transparent.
    g.calendarHeaderDecoration = box(0x00000000);
    g.calendarHeaderDecoration.top = side(0xFFF9843A, 2);
    g.calendarHeaderDecoration.left = side(0xFFF9843A, 2);
    g.redDotDecoration = box(0xFFFF0000);
    g.redDotDecoration.circle = true;
    g.sectionCardDecoration = bordered(0xFFFFFFFF, 0xFFEEEEEE, 12);
    g.loopItemDecorations = {box(0xFFF5F5F5, 8), bordered(0xFFFFEEE6, 0xFFF9843A, 8)};
    // The names are the handles of a group: QML reads members by them, and the dark set changes
    // "inactive" by name. Renaming one here without its users breaks them, and set() throws on a
    // name it does not find.
    g.speedColors = {{"active", 0xFFF9843A}, {"inactive", 0xFFD9D9D9}};
    g.outlineSide = side(0xFFE9E9ED);
    g.sentenceCardDecoration = bordered(0xFFFFFFFF, 0xFFEAEBEB, 12);
    g.legendDecoration = box(0xFFF5F5F5, 4);
    g.evaluationColors = {{"accuracy", 0xFFFFA500}, {"completion", 0xFF008000}, {"fluency", 0xFFFF0000}};
    g.grammarColors = {{"adverbial", 0xFFFA4F9C}, {"clause", 0xFF309AF0}, {"main", 0xFFEF4148}, {"modifier", 0xFF1ACE6D}};
    // The divider is mostly see-through: alpha 0x33 is 51 of 255, or 20 percent.
    g.readingPracticeColors = {{"background", 0xFFF6EFE8}, {"divider", 0x339D9188}};
    g.spellBoxDecoration = bordered(0xFFFFFFFF, 0xFFD6D7D9, 8);
    g.spellOptionDecorations = {bordered(0xFFFFFFFF, 0xFFE4E6E7, 8), bordered(0xFFFFEEE6, 0xFFF9843A, 8)};
    g.pickerColors = {{"note", 0xFFF9843A}, {"noteBackground", 0xFFFFEEDE}, {"skeletonBase", 0xFFEDEDED},
                      {"skeletonHighlight", 0xFFF7F7F7}, {"text", 0xFF999999}};
    g.pickerOrderColors = {{"selected", 0xFFF9843A}, {"unselected", 0xFF666666}, {"background", 0xFFF5F5F5}};
    g.syllableColors = {{"first", 0xFFF9843A}, {"second", 0xFF3A92F9}, {"background", 0xFFFFF8F3}, {"border", 0xFFFFE6D6}};
    g.phonicsTileColors = {{"background", 0xFFFFFFFF}, {"border", 0xFFE4E6E7}, {"text", 0xFF333333}};
    g.stepBorderSide = side(0xFFC3BEBB);
    g.peachDecoration = box(0xFFFFF6F1, 8);
    g.selectableChipDecoration = box(0xFFF5F5F5, 16);
    g.plainDecorationA = box(0xFFFFFFFF, 8);
    g.plainDecorationB = box(0xFFF7F7F7, 8);
    g.filterChipDecoration = box(0xFFF5F5F5, 14);
    g.orangeGlowGradient = horizontal(0xFFFF9E2E, 0xFFFF7D15);
    g.readingBookDecoration = shadowed(box(0xFFFFFFFF, 8), {shadow(0x0F000000, {0, 2}, 6)});
    g.readingHeroDecoration = graded(vertical(0xFFFFF1E0, 0xFFFFFFFF), 16);
    g.orangeFlameGradient = horizontal(0xFFFF6F07, 0xFFF06C06);
    g.amberGradient = horizontal(0xFFF8CA2B, 0xFFFF9503);
    g.orangeSunGradient = horizontal(0xFFFFAD00, 0xFFFF6900);
    g.orangeEmberGradient = horizontal(0xFFF46B00, 0xFFFF7000);
    g.orangeBlazeGradient = horizontal(0xFFFF8D00, 0xFFFF7000);
    g.importPageGradient = vertical(0xFFFFEEE0, 0xFFF5F7FB);
    g.plainDecorationC = box(0xFFF6F6F6, 12);
    g.wrongAnswerDecoration = bordered(0xFFFFF0F1, 0xFFEF4148, 8);
    g.rightAnswerDecoration = bordered(0xFFE9FBF1, 0xFF0BD098, 8);
    g.selectedAnswerDecoration = bordered(0xFFFFF3EA, 0xFFF9843A, 8);
    g.neutralAnswerDecoration = bordered(0xFFFFFFFF, 0xFFE4E6E7, 8);
    // This gradient and the next repeat the colours of yellowPair and greyPair as literals, so a
    // change to a pair does not reach them.
    g.resultGoldGradient = vertical(0xFFFEF1AB, 0xFFFFE35E);
    g.resultGreyGradient = vertical(0xFFE3E3E3, 0xFF8E8E8E);
    // The same two colours as skeletonBase and skeletonHighlight in pickerColors. They are written
    // out separately in both sets, so keep them equal by hand.
    g.skeletonShimmer = AppShimmer::of(0xFFEDEDED, 0xFFF7F7F7);
    g.modalDecoration = box(0xFFFFFFFF, 16);
    g.pickerGradient = vertical(0xFFFFEEE6, 0xFFFFFFFF);
    g.quickLoginColors = {{"action", 0xFFF9843A}, {"background", 0xFFFFFFFF}, {"foreground", 0xFFFFFFFF},
                          {"number", 0xFF333333}, {"link", 0xFF3A92F9}, {"linkMuted", 0xFF999999}};
    // The dark set leaves this group and cropColors alone, so both look the same in either theme.
    // The speed option is white at alpha 0x1A, 26 of 255, or about 10 percent.
    g.videoColors = {{"background", 0xFF000000}, {"foreground", 0xFFFFFFFF}, {"speedOption", 0x1AFFFFFF},
                     {"speedDivider", 0xFF5A5856}};
    // Mask and toolbar are black with different strength: 0x80 is 128 of 255, about 50 percent,
    // and 0xB3 is 179, about 70 percent.
    g.cropColors = {{"background", 0xFF000000}, {"foreground", 0xFFFFFFFF}, {"mask", 0x80000000}, {"toolbar", 0xB3000000}};
    g.rankTitleSide = side(0xFFE1AB28);
    g.calendarCardColors = {{"background", 0xFFFFFFFF}, {"accent", 0xFFF9843A}, {"text", 0xFF333333}};
    g.darkCardColors = {{"background", 0xFF3D3A3D}, {"secondaryText", 0xFFFBDEBD}, {"text", 0xFFF7DCBE}};
    g.userInfoColors = {{"background", 0xFFFFFFFF}, {"label", 0xFF999999}, {"value", 0xFF333333}, {"border", 0xFFEEEEEE}};
    g.contestSideColors = {{"left", 0xFFFF841A}, {"right", 0xFF7EBBFF}, {"leftBackground", 0xFFFFEEDE},
                           {"rightBackground", 0xFFE4F1FF}};
    g.gradeSlotColors = {{"active", 0xFF74DF75}, {"outline", 0x66FFCC4D}, {"text", 0xFFDA8F45}};
    g.gameBadgeColors = {{"beige", 0xFFCBB8A1}, {"gold", 0xFFCC9B3E}};
    g.accentPairA = {{"first", 0xFF7B61FF}, {"second", 0xFF00B8D4}};
    g.upgradeColors = {{"highlight", 0xFFFF7000}, {"background", 0xFFFFF8F3}, {"text", 0xFF333333}};
    g.reportColors = {{"accent", 0xFFF9843A}, {"track", 0xFFEBEBEB}, {"background", 0xFFFFFFFF}, {"text", 0xFF333333}};
    g.aiChatColors = {{"userBubble", 0xFFF9843A}, {"userText", 0xFFFFFFFF}, {"aiBubble", 0xFFFFFFFF},
                      {"aiText", 0xFF333333}, {"tag", 0xFFFFEEDE}};
    g.examColors = {{"title", 0xFF333333}, {"background", 0xFFF7F7F7}};
    g.aiNavColors = {{"background", 0xFFFFFFFF}, {"foreground", 0xFF262626}};
    g.planNumBorderSide = side(0xFFFFE6D6);
    g.studyActionColors = {{"icon", 0xFFF9843A}, {"iconBackground", 0xFFFFEEDE}, {"coverPlaceholder", 0xFFF1F1F1}};
    g.accentTripleA = {{"first", 0xFF7B61FF}, {"second", 0xFF00B8D4}, {"third", 0xFFFFC53D}};
    g.tipBubbleColors = {{"background", 0xCC000000}, {"text", 0xFFFFFFFF}};
    g.catalogueColors = {{"selected", 0xFFF9843A}, {"text", 0xFF333333}, {"background", 0xFFF5F5F5}};
    g.sectionColors = {{"header", 0xFFF6F6F6}, {"cell", 0xFFFFFFFF}, {"divider", 0xFFEEEEEE}, {"title", 0xFF333333}};
    g.searchResultColors = {{"highlight", 0xFFF9843A}, {"text", 0xFF333333}};
    g.recognitionBarColors = {{"background", 0xCC000000}, {"text", 0xFFFFFFFF}};
    g.frequencyColors = {{"noteMarker", 0xFFFF1D1D}, {"selected", 0xFFFD5F2E}};
    g.fastLearningColors = {{"known", 0xFF33C778}, {"unknown", 0xFFF95B4B}};
    g.resultItemColors = {{"right", 0xFF0BD098}, {"wrong", 0xFFEF4148}, {"background", 0xFFFFFFFF}, {"text", 0xFF333333}};
    g.walkmanBorderSide = side(0xFFEAEBEB);
    g.bookCoverColors = {{"placeholder", 0xFFF1F1F1}, {"frame", 0xFFE9E9ED}, {"shadow", 0x1A000000}};
    g.wordCardColors = {{"background", 0xFFFFFFFF}, {"border", 0xFFE4E6E7}, {"selected", 0xFFF9843A}, {"text", 0xFF333333}};
    g.planListColors = {{"background", 0xFFFFFFFF}, {"avatarBorder", 0xFFFFFFFF}, {"text", 0xFF333333}, {"hint", 0xFF999999}};
    g.seriesBarBorderSide = side(0xFFEEEEEE);
    g.articleColors = {{"title", 0xFF262626}, {"carouselBackground", 0xFFFFF8F3}, {"inputBorder", 0xFFE0E2E4}};
    g.generatingColors = {{"label", 0xFF113A6A}, {"progress", 0xFF466FFE}};
    // In the dark set only the foregrounds of these pairs survive as they are; each background is
    // worked out anew from its foreground.
    g.seriesCardColors = {seriesPair(0xFFFFF4EF, 0xFFF77C53), seriesPair(0xFFFFFBF0, 0xFFF9C22E),
                          seriesPair(0xFFFEF4E7, 0xFFFEAD46), seriesPair(0xFFEEF8FF, 0xFF48B1FD)};
    // The circle flag is set after box(), which leaves it false. The dark set changes only the
    // colour of this member, so the flag carries over.
    g.studyWordDecoration = box(0xFF999999);
    g.studyWordDecoration.circle = true;
    g.splitLineColors = {{"line", 0xFFEEEEEE}, {"dashed", 0xFFE0E2E4}};
    g.peachFillDecoration = box(0xFFFFE9DE, 8);
    g.scoreCardColors = {{"high", 0xFF8DE275}, {"medium", 0xFFFF9500}, {"low", 0xFFFF5032},
                         {"background", 0xFFFFFFFF}, {"text", 0xFF333333}};
    g.orangeGradientA = horizontal(0xFFFF9935, 0xFFFF7000);
    g.orangeGradientB = horizontal(0xFFFF9900, 0xFFFF7000);
    g.orangeGradientC = horizontal(0xFFFFC700, 0xFFFF8D00);
    // The negative y offset casts the shadow upwards, above the bar. This list must be filled
    // before the next line copies it into the decoration.
    g.bottomBarShadows = {shadow(0x0D000000, {0, -2}, 8, 0)};
    g.bottomBarDecoration = shadowed(box(0xFFFFFFFF), g.bottomBarShadows);
    g.wordFrameDecoration = bordered(0xFFFFF8F3, 0xFFFFE6D6, 16);
    g.studyBoardDecoration = shadowed(box(0xFFFFFFFF, 16), {shadow(0x0A000000, {0, 4}, 12)});
    // Set before the decoration below, which takes a copy of it; a later change to this member
    // would not reach the panel.
    g.readingPanelShadow = shadow(0x14A38566, {0, 2}, 10);
    g.readingPanelDecoration = shadowed(box(0xFFFFFFFF, 12), {g.readingPanelShadow});
    // box() leaves all four sides without a border, and then the bottom one alone is given a line
    // of width 1.
    g.readingToolbarDecoration = box(0xFFFFFFFF);
    g.readingToolbarDecoration.bottom = side(0xFFEEEEEE);
    g.titleGradient = horizontal(0xFFFF9A3D, 0xFFEB4E1C);
    return g;
}

// The dark set: the light set with its light surfaces, greys and shadows
// replaced; the orange, blue, green and red accents stay.
AppGradients makeDarkGradients(const AppGradients &light)
{
    // Starting from a full copy means that a member not named below keeps its light value. A new
    // light member with a pale surface or dark text therefore needs its own line here.
    AppGradients g = light;
    // Assigning a whole decoration drops whatever the light one had: built without shadowed(), the
    // dark calendar day has no shadow. The same happens to calendarDecoration,
    // readingBookDecoration, studyBoardDecoration and readingPanelDecoration.
    g.calendarDayDecoration = bordered(0xFF1E1E1E, 0xFF2E2E2E, 8);
    g.planViewGradient = lin({0xFF3A2A20, 0xFF121212}, G::topCenter, G::bottomCenter, {0, 0.5322});
    g.unitEditGradient = lin({0xFF33251C, 0xFF121212}, G::topCenter, G::bottomCenter, {0, 0.66});
    g.highlightCardDecoration = bordered(0xFF33251C, 0xFF4A382C, 12);
    g.contestBoardGradient = lin({0xFF33251C, 0xFF1C2633}, G::topLeft, G::bottomRight);
    g.spokenChatGradient = horizontal(0xFF33251C, 0xFF3A2A20);
    // Only the fill changes. The coloured borders stay, so readingCourseAccent() gives the same
    // colour for both sets. The loop needs a reference, or it would change copies.
    for (AppDecoration &card : g.courseCardDecorations)
        card.color = rgba(0xFF1E1E1E);
    g.calendarDecoration = box(0xFF1E1E1E, 12);
    // Replaces the middle entry in place; the light list must have at least two entries for this
    // index to exist.
    g.dateTabDecorations[1] = box(0xFF242424, 16);
    g.sectionCardDecoration = bordered(0xFF1E1E1E, 0xFF2A2A2A, 12);
    g.loopItemDecorations = {box(0xFF242424, 8), bordered(0xFF33251C, 0xFFF9843A, 8)};
    // set() changes one member and keeps the others, here "active". It throws on an unknown name,
    // so a misspelt one shows up the first time dark() is called.
    g.speedColors.set(u"inactive", rgba(0xFF4A4A4A));
    g.outlineSide = side(0xFF2E2E2E);
    g.sentenceCardDecoration = bordered(0xFF1E1E1E, 0xFF242424, 12);
    g.legendDecoration = box(0xFF242424, 4);
    g.spellBoxDecoration = bordered(0xFF242424, 0xFF3A3A3A, 8);
    g.spellOptionDecorations = {bordered(0xFF242424, 0xFF35383B, 8), bordered(0xFF33251C, 0xFFF9843A, 8)};
    // Assigning a whole group replaces its names as well as its colours, so each name of the light
    // group has to be repeated here, including members whose colour does not change, such as
    // "note".
    g.pickerColors = {{"note", 0xFFF9843A}, {"noteBackground", 0xFF3A2A20}, {"skeletonBase", 0xFF2E2E2E},
                      {"skeletonHighlight", 0xFF3A3A3A}, {"text", 0xFF8A8A8A}};
    g.pickerOrderColors = {{"selected", 0xFFF9843A}, {"unselected", 0xFFB4B4B4}, {"background", 0xFF242424}};
    g.syllableColors.set(u"background", rgba(0xFF33251C));
    g.syllableColors.set(u"border", rgba(0xFF3A2A20));
    g.phonicsTileColors = {{"background", 0xFF1E1E1E}, {"border", 0xFF35383B}, {"text", 0xFFD2D2D2}};
    g.stepBorderSide = side(0xFF8A8A8A);
    g.selectableChipDecoration = box(0xFF242424, 16);
    g.plainDecorationA = box(0xFF1E1E1E, 8);
    g.plainDecorationB = box(0xFF242424, 8);
    g.filterChipDecoration = box(0xFF242424, 14);
    g.readingBookDecoration = box(0xFF1E1E1E, 8);
    g.readingHeroDecoration = graded(vertical(0xFF33251C, 0xFF1E1E1E), 16);
    g.importPageGradient = vertical(0xFF33251C, 0xFF121212);
    g.plainDecorationC = box(0xFF121212, 12);
    g.wrongAnswerDecoration = bordered(0xFF3B252C, 0xFFE55562, 8);
    g.rightAnswerDecoration = bordered(0xFF20362B, 0xFF33C778, 8);
    g.selectedAnswerDecoration = bordered(0xFF33251C, 0xFFF9843A, 8);
    g.neutralAnswerDecoration = bordered(0xFF242424, 0xFF35383B, 8);
    g.skeletonShimmer = AppShimmer::of(0xFF2E2E2E, 0xFF3A3A3A);
    g.modalDecoration = box(0xFF1E1E1E, 16);
    g.pickerGradient = vertical(0xFF33251C, 0xFF1E1E1E);
    g.calendarCardColors = {{"background", 0xFF1E1E1E}, {"accent", 0xFFF9843A}, {"text", 0xFFD2D2D2}};
    g.userInfoColors = {{"background", 0xFF1E1E1E}, {"label", 0xFF8A8A8A}, {"value", 0xFFD2D2D2}, {"border", 0xFF2A2A2A}};
    // The "left" and "right" accents keep their light values; only the backgrounds behind them
    // turn dark.
    g.contestSideColors.set(u"leftBackground", rgba(0xFF3A2A20));
    g.contestSideColors.set(u"rightBackground", rgba(0xFF1C2633));
    g.upgradeColors.set(u"background", rgba(0xFF33251C));
    g.upgradeColors.set(u"text", rgba(0xFFD2D2D2));
    g.reportColors = {{"accent", 0xFFF9843A}, {"track", 0xFF3A3A3A}, {"background", 0xFF1E1E1E}, {"text", 0xFFD2D2D2}};
    g.aiChatColors.set(u"aiBubble", rgba(0xFF242424));
    g.aiChatColors.set(u"aiText", rgba(0xFFD2D2D2));
    g.aiChatColors.set(u"tag", rgba(0xFF3A2A20));
    g.examColors = {{"title", 0xFFD2D2D2}, {"background", 0xFF242424}};
    g.aiNavColors = {{"background", 0xFF1E1E1E}, {"foreground", 0xFFEDEDED}};
    g.planNumBorderSide = side(0xFF3A2A20);
    g.studyActionColors.set(u"iconBackground", rgba(0xFF3A2A20));
    g.studyActionColors.set(u"coverPlaceholder", rgba(0xFF1E1E1E));
    g.catalogueColors = {{"selected", 0xFFF9843A}, {"text", 0xFFD2D2D2}, {"background", 0xFF242424}};
    g.sectionColors = {{"header", 0xFF121212}, {"cell", 0xFF1E1E1E}, {"divider", 0xFF2A2A2A}, {"title", 0xFFD2D2D2}};
    g.searchResultColors.set(u"text", rgba(0xFFD2D2D2));
    g.resultItemColors.set(u"background", rgba(0xFF1E1E1E));
    g.resultItemColors.set(u"text", rgba(0xFFD2D2D2));
    g.walkmanBorderSide = side(0xFF2E2E2E);
    g.bookCoverColors = {{"placeholder", 0xFF1E1E1E}, {"frame", 0xFF2E2E2E}, {"shadow", 0x33000000}};
    g.wordCardColors = {{"background", 0xFF1E1E1E}, {"border", 0xFF35383B}, {"selected", 0xFFF9843A}, {"text", 0xFFD2D2D2}};
    g.planListColors = {{"background", 0xFF1E1E1E}, {"avatarBorder", 0xFF2E2E2E}, {"text", 0xFFD2D2D2}, {"hint", 0xFF8A8A8A}};
    g.seriesBarBorderSide = side(0xFF2A2A2A);
    g.articleColors = {{"title", 0xFFEDEDED}, {"carouselBackground", 0xFF33251C}, {"inputBorder", 0xFF2E2E2E}};
    // Each background becomes a see-through tint of its own foreground. The alpha is 0.16 * 255 =
    // 40.8, rounded to 41, so the first pair's 0xFFF77C53 yields 0x29F77C53. The foreground is
    // read before the background is set and stays opaque.
    for (AppColorGroup &pair : g.seriesCardColors) {
        QColor background = pair[u"foreground"];
        background.setAlpha(qRound(0.16 * 255));
        pair.set(u"background", background);
    }
    g.studyWordDecoration.color = rgba(0xFFB4B4B4);
    g.splitLineColors = {{"line", 0xFF2A2A2A}, {"dashed", 0xFF2E2E2E}};
    g.scoreCardColors.set(u"background", rgba(0xFF1E1E1E));
    g.scoreCardColors.set(u"text", rgba(0xFFD2D2D2));
    // bottomBarShadows is not overwritten in this function, so the dark bar is drawn with the
    // shadows of the light set.
    g.bottomBarDecoration = shadowed(box(0xFF1E1E1E), g.bottomBarShadows);
    g.wordFrameDecoration = bordered(0xFF33251C, 0xFF3A2A20, 16);
    g.studyBoardDecoration = box(0xFF1E1E1E, 16);
    // The shadow gets a dark value of its own, but the panel decoration on the next line does not
    // include it.
    g.readingPanelShadow = shadow(0x40000000, {0, 2}, 10);
    g.readingPanelDecoration = box(0xFF1E1E1E, 12);
    // The new box wipes the light bottom line, so the dark one has to be set after it.
    g.readingToolbarDecoration = box(0xFF1E1E1E);
    g.readingToolbarDecoration.bottom = side(0xFF2A2A2A);
    return g;
}

} // namespace

const AppGradients &AppGradients::light()
{
    // Built by the first caller and kept until the program ends, so the returned reference may be
    // held.
    static const AppGradients set = makeLightGradients();
    return set;
}

const AppGradients &AppGradients::dark()
{
    // Builds the light set first if nothing has asked for it yet; makeDarkGradients() takes it by
    // const reference and changes only its own copy.
    static const AppGradients set = makeDarkGradients(light());
    return set;
}

// Reads no member, so both sets give the same result, built anew at each call. The colours are
// those of orangeDiagonalGradient, but they rise from the bottom left to the top right instead of
// falling from the top left.
AppLinearGradient AppGradients::contentStudy() const
{
    return lin({0xFFF9843A, 0xFFFFB55F}, G::bottomLeft, G::topRight);
}

QColor AppGradients::readingCourseAccent() const
{
    // The empty test has to come first, because first() must not be called on an empty list. A top
    // side of width 0 is refused too, as its colour would be a default that nobody chose.
    if (courseCardDecorations.isEmpty() || courseCardDecorations.first().top.isNone())
        throw std::logic_error("the first course card has no top border");
    return courseCardDecorations.first().top.color;
}

// Wraps each colour in a variant, in the order given, so that QML can index the result like an
// array: greyPair becomes a list of two colours. An empty input gives an empty list.
QVariant AppGradients::toQml(const QList<QColor> &colors)
{
    QVariantList list;
    for (const QColor &c : colors)
        list.append(c);
    return list;
}

} // namespace movra::core

#include "moc_app_gradients.cpp"

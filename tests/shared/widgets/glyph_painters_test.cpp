/*
 * Paints the audio glyphs into transparent images and checks pixels whose places are worked out
 * from the drawing's own coordinates, then checks the SVG path parser element by element. The
 * small factories turn each paint function into a GlyphPaint, which glyphPicture runs on a fresh
 * picture. A missing progress means the still glyph, while a number, 0 included, means a frame of
 * the animation. Most picture sizes give about ten pixels per drawing unit, so an art coordinate
 * can be read off as a pixel.
 */
#include "shared/widgets/chat_play_glyph_item.h"
#include "shared/widgets/pronunciation_glyph_item.h"
#include "shared/widgets/sound_play_icon_item.h"
#include "shared/widgets/svg_path_parser.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace movra::shared {
namespace {

// The colours differ from one another, so a pixel's colour tells which of them was used to paint
// it.
const QColor glyphAccent(0xF9, 0x84, 0x3A);
const QColor glyphPaleGrey(0xF7, 0xF7, 0xF7);
const QColor glyphDarkText(0x33, 0x33, 0x33);
const QColor glyphLightOrange(0xFF, 0x9A, 0x3D);

using GlyphPaint = std::function<void(QPainter &, const QSizeF &)>;

// The picture and the paint size are separate, so a painter can be given an empty or negative size
// and still have a real picture to draw on. The offset moves the drawing's origin inside the
// picture.
QImage glyphPicture(QSize image, QSizeF paintSize, const GlyphPaint &paint, QPointF offset = {})
{
    QImage picture(image, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.translate(offset);
    paint(painter, paintSize);
    return picture;
}

bool glyphBlank(const QImage &image)
{
    // Even the faintest antialiased pixel makes the picture count as painted.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
    return true;
}

GlyphPaint pronunciation(PronunciationGlyph glyph, PronunciationStyle style, std::optional<qreal> progress)
{
    // Everything is captured by value, because the returned function runs after this call and its
    // arguments are gone.
    return [=](QPainter &p, const QSizeF &size) {
        paintPronunciationGlyph(p, size, glyph, style,
                                resolvePronunciationPalette(style, glyphPaleGrey, glyphDarkText, glyphAccent),
                                progress);
    };
}

GlyphPaint soundPlay(std::optional<qreal> progress)
{
    return [=](QPainter &p, const QSizeF &size) {
        paintSoundPlayIcon(p, size, glyphLightOrange, glyphAccent, progress);
    };
}

GlyphPaint chatPlay(std::optional<qreal> progress)
{
    return [=](QPainter &p, const QSizeF &size) { paintChatPlayGlyph(p, size, glyphDarkText, progress); };
}

TEST(AudioGlyphPaintersTest, AnEmptySizePaintsNothing)
{
    const std::vector<std::pair<const char *, GlyphPaint>> painters = {
        {"pronunciation", pronunciation(PronunciationGlyph::standard, PronunciationStyle::neutral, 0.3)},
        {"sound play", soundPlay(0.3)},
        {"chat play", chatPlay(std::nullopt)},
    };
    for (const auto &[name, paint] : painters) {
        // No width, no height and a negative width. The picture stays at 40 by 40, so a stray
        // stroke would have somewhere to show.
        for (const QSizeF size : {QSizeF(0, 40), QSizeF(40, 0), QSizeF(-5, 40)}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(glyphBlank(glyphPicture({40, 40}, size, paint)));
        }
    }
}

// The brand glyphs at 460 px: ten pixels per grid unit.
TEST(PronunciationGlyphPainterTest, MineIsATriangleWhenStillAndAPauseSignWhenAnimated)
{
    const QImage still = glyphPicture({460, 460}, {460, 460},
                                      pronunciation(PronunciationGlyph::mine, PronunciationStyle::brand, std::nullopt));
    // A progress of 0 is the first frame of the animation, not the still glyph.
    const QImage animated = glyphPicture({460, 460}, {460, 460},
                                         pronunciation(PronunciationGlyph::mine, PronunciationStyle::brand, 0.0));
    // The triangle's left side runs at x = 16.9, the pause strokes at 18.7 and 27.3.
    EXPECT_EQ(still.pixelColor(169, 230), glyphAccent);
    EXPECT_EQ(still.pixelColor(273, 230).alpha(), 0) << "the triangle is an outline";
    // The two strokes at 18.7 and 27.3 units become the pixels 187 and 273. The second one is
    // blank in the still picture, so the pair tells the two shapes apart.
    EXPECT_EQ(animated.pixelColor(187, 230), glyphAccent);
    EXPECT_EQ(animated.pixelColor(273, 230), glyphAccent);
    EXPECT_EQ(animated.pixelColor(160, 230).alpha(), 0) << "no triangle while animated";
    // The brand disc is a ring of radius 21.8, not filled.
    EXPECT_EQ(still.pixelColor(230, 12), glyphAccent);
    // The ring's top is at 23 - 21.8 = 1.2 units, hence pixel 12 above. Pixel 60 is inside the
    // ring and must be clear.
    EXPECT_EQ(still.pixelColor(230, 60).alpha(), 0);
}

TEST(PronunciationGlyphPainterTest, StandardWavesFadeAndSwellWithThePulse)
{
    const auto paintAt = [](std::optional<qreal> progress) {
        return glyphPicture({460, 460}, {460, 460},
                            pronunciation(PronunciationGlyph::standard, PronunciationStyle::brand, progress));
    };
    // The outer wave's rightmost point: (24.2 + 9 k, 22.8), scaled about the centre.
    const QImage still = paintAt(std::nullopt);
    const QImage low = paintAt(0.75);  // s = -1: u = 0, the faintest
    const QImage high = paintAt(0.25); // s = 1: u = 1, full strength and the largest
    EXPECT_EQ(still.pixelColor(332, 228).alpha(), 255);
    // The still wave's point at 332 is 102 px from the centre at 230. Scaled by 0.91 that becomes
    // 92 px, so the probe is at x = 322.
    EXPECT_LT(low.pixelColor(230 + int((332 - 230) * 0.91), 228).alpha(), 60);
    // At full swell k is 1.12, so the point moves to 242 + 100.8 = 342.8. That is 112.8 px from
    // the centre, and scaled by 1.09 it gives 122 whole pixels, so the probe is at x = 352.
    const int grown = 230 + int((242 + 90 * 1.12 - 230) * 1.09);
    EXPECT_EQ(high.pixelColor(grown, 228).alpha(), 255);
    EXPECT_EQ(high.pixelColor(332, 228).alpha(), 0) << "the wave moved outwards";
}

TEST(PronunciationGlyphPainterTest, NeutralGlyphsTurnOrangeWhileAnimatedOnAFilledDisc)
{
    const QImage still = glyphPicture({460, 460}, {460, 460},
                                      pronunciation(PronunciationGlyph::standard, PronunciationStyle::neutral,
                                                    std::nullopt));
    const QImage animated = glyphPicture({460, 460}, {460, 460},
                                         pronunciation(PronunciationGlyph::standard, PronunciationStyle::neutral, 0.5));
    // The middle bar at x = 23 crosses the middle line in every frame.
    EXPECT_EQ(still.pixelColor(230, 230), glyphDarkText);
    // The glyph takes the accent colour only while it is animated; the still one keeps the dark
    // text colour.
    EXPECT_EQ(animated.pixelColor(230, 230), glyphAccent);
    // This point is 170 px from the centre, as far as the one that is clear inside the brand ring,
    // so it shows the difference between a filled disc and an outline.
    EXPECT_EQ(still.pixelColor(60, 230), glyphPaleGrey) << "the filled disc";
}

// Sound icons are painted 40 px inside a larger picture, so that a wave
// grown beyond the art bounds stays visible.
constexpr qreal kSoundMargin = 40;

// The picture grows by the margin on both sides, so 380 by 300 becomes 460 by 380, and the drawing
// starts at (40, 40).
QImage soundPicture(QSize size, std::optional<qreal> progress)
{
    return glyphPicture(size + QSize(2 * kSoundMargin, 2 * kSoundMargin), size, soundPlay(progress),
                        {kSoundMargin, kSoundMargin});
}

// Art point to picture pixel for a sound icon painted at `size`.
QPoint soundArtPixel(QPointF art, QSize size)
{
    // Uses the drawing's own bounds, so the mapping follows the art. At 380 px for bounds from 1
    // to 39 a unit is 10 px wide, and x = 28.9 lands near pixel 319. Each axis has its own scale.
    const QRectF bounds = soundPlayArt().bounds;
    return QPoint(int(kSoundMargin + (art.x() - bounds.left()) * size.width() / bounds.width()),
                  int(kSoundMargin + (art.y() - bounds.top()) * size.height() / bounds.height()));
}

TEST(SoundPlayPainterTest, WavesRiseHalfACycleApart)
{
    const QSize size(380, 300);
    const QPoint inner = soundArtPixel({28.9, 19.88}, size);
    const QPoint outer = soundArtPixel({37.64, 19.88}, size);
    const QPoint body = soundArtPixel({10, 20}, size);
    const QImage still = soundPicture(size, std::nullopt);
    const QImage start = soundPicture(size, 0.0);
    const QImage half = soundPicture(size, 0.5);

    EXPECT_EQ(still.pixelColor(inner).alpha(), 255);
    EXPECT_EQ(still.pixelColor(outer).alpha(), 255);
    // At 0 the inner wave is at its smallest and faintest, the outer at its
    // strongest; at 0.5 the reverse.
    EXPECT_LT(start.pixelColor(inner).alpha(), 60);
    // Grown by 1.08 about x = 20.19, the outer point moves from 37.64 to about 39.04. That is just
    // past the art's right edge at 39, so it can be seen only thanks to the margin.
    EXPECT_EQ(start.pixelColor(soundArtPixel({20.19 + (37.64 - 20.19) * 1.08, 20.05}, size)).alpha(), 255);
    EXPECT_EQ(half.pixelColor(soundArtPixel({20.19 + (28.9 - 20.19) * 1.08, 20.05}, size)).alpha(), 255);
    // Half a cycle later the outer wave is drawn in by 0.88, which puts its point near 35.55. The
    // probe follows it there, so the low alpha comes from fading and not from looking in the wrong
    // place.
    EXPECT_LT(half.pixelColor(soundArtPixel({20.19 + (37.64 - 20.19) * 0.88, 20.05}, size)).alpha(), 60);
    for (const QImage *image : {&still, &start, &half})
        EXPECT_EQ(image->pixelColor(body).alpha(), 255) << "the body never moves";
}

TEST(SoundPlayPainterTest, TheDrawingStretchesOnEachAxis)
{
    // Here a unit is about 5.3 px wide but only about 1.7 px high, so a drawing that kept its
    // proportions would not reach both sides.
    const QSize wide(200, 50);
    const QImage image = soundPicture(wide, std::nullopt);
    const QRectF bounds = soundPlayArt().bounds;
    EXPECT_NEAR(bounds.left(), 1, 0.01);
    EXPECT_NEAR(bounds.right(), 39, 0.01);
    EXPECT_NEAR(bounds.top(), 5.06, 0.02);
    EXPECT_NEAR(bounds.bottom(), 34.94, 0.02);
    // The speaker's box edge (x = 1) is at the left, the outer wave's
    // rightmost point (x = 39) at the right, whatever the proportions.
    EXPECT_GT(image.pixelColor(soundArtPixel({1.2, 20}, wide)).alpha(), 0);
    // Probed 0.4 units inside the edge. Any alpha is enough, since a thin stroke at this size may
    // not fill a pixel.
    EXPECT_GT(image.pixelColor(soundArtPixel({38.6, 20}, wide)).alpha(), 0);
}

TEST(ChatPlayPainterTest, WavesPulseWhileAnimatedAndStayFullWhenStill)
{
    // The outer arc's rightmost point (24 + 10.5 k, 22.5) at 10 px per unit.
    const QSize size(480, 450);
    // 480 by 450 px at ten pixels per unit is a grid of 48 by 45, so the middle line y = 22.5 is
    // row 225.
    const QImage still = glyphPicture(size, size, chatPlay(std::nullopt));
    const QImage faint = glyphPicture(size, size, chatPlay(0.75));
    const QImage strong = glyphPicture(size, size, chatPlay(0.25));
    EXPECT_EQ(still.pixelColor(345, 225), glyphDarkText);
    // The alpha must be below 60 of 255 whether the wave has faded on this pixel or has been drawn
    // away from it.
    EXPECT_LT(faint.pixelColor(345, 225).alpha(), 60);
    // With k at 1.14 the arc's point is at 240 + 119.7, so pixel 359 is probed instead of 345.
    EXPECT_EQ(strong.pixelColor(int(240 + 105 * 1.14), 225).alpha(), 255);
    EXPECT_EQ(still.pixelColor(96, 225), glyphDarkText) << "the speaker's left side";
}

TEST(SvgPathParserTest, CommandsAndFormatErrors)
{
    struct Case
    {
        const char *text;
        // A curve takes three entries, one CurveTo and two CurveToData elements, as QPainterPath
        // stores it.
        std::vector<std::pair<QPainterPath::ElementType, QPointF>> elements;
    };
    // Further pairs after M become lines, and a number without a partner is dropped: in "M1 2 3 4
    // 5" the 5 is lost. H keeps the current y and V the current x, so "M1 2H5V6" passes through
    // (5, 2) to (5, 6).
    const std::vector<Case> cases = {
        {"M1 2 3 4 5", {{QPainterPath::MoveToElement, {1, 2}}, {QPainterPath::LineToElement, {3, 4}}}},
        {"M1 2H5V6",
         {{QPainterPath::MoveToElement, {1, 2}},
          {QPainterPath::LineToElement, {5, 2}},
          {QPainterPath::LineToElement, {5, 6}}}},
        {"junk M0,0 L1 1 2 2", // text before the first command is ignored
         {{QPainterPath::MoveToElement, {0, 0}},
          {QPainterPath::LineToElement, {1, 1}},
          {QPainterPath::LineToElement, {2, 2}}}},
        {"M0 0C1 1 2 2 3 3 4 4", // an incomplete trailing curve is ignored
         {{QPainterPath::MoveToElement, {0, 0}},
          {QPainterPath::CurveToElement, {1, 1}},
          {QPainterPath::CurveToDataElement, {2, 2}},
          {QPainterPath::CurveToDataElement, {3, 3}}}},
        {"no command here", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QPainterPath path = parseSvgPath(QString::fromLatin1(c.text));
        // Asserted, because the loop below uses the path's count to index the expected elements.
        ASSERT_EQ(size_t(path.elementCount()), c.elements.size());
        for (int i = 0; i < path.elementCount(); ++i) {
            EXPECT_EQ(path.elementAt(i).type, c.elements[size_t(i)].first);
            EXPECT_EQ(QPointF(path.elementAt(i)), c.elements[size_t(i)].second);
        }
    }
    // Once a first command has been read, a letter that is not supported throws instead of giving
    // a partial path. This covers relative commands such as l as well as Q and a. Before the first
    // command letters are skipped, as "junk" above shows.
    for (const char *broken : {"M1 2l3 4", "M1 2Q3 4", "M1 2a"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(parseSvgPath(QString::fromLatin1(broken)), std::invalid_argument);
    }
    // Z closes the sub-path back to its start.
    const QPainterPath closed = parseSvgPath(QStringLiteral("M0 0L4 0L4 4Z"));
    // The path ended at (4, 4), so closing it adds a line whose end is the starting point.
    EXPECT_EQ(QPointF(closed.elementAt(closed.elementCount() - 1)), QPointF(0, 0));
}

} // namespace
} // namespace movra::shared

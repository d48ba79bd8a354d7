/*
 * Checks the study glyphs from their names and SVG files to painted pixels, then the two QML icons
 * that show them. The lookup tests tie a glyph to its stem, its resource and its size factor,
 * while the painting tests draw into an image and read single pixels. The window tests build
 * StudyIcon and SpeedIcon from QML text and read the chosen tint, glyph or text from their child
 * items.
 */
#include "shared/widgets/study_glyph.h"
#include "shared/widgets/study_glyph_item.h"
#include "tests/shared/widgets/widget_window.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace movra::shared {
namespace {

TEST(StudyGlyphTest, EveryGlyphHasItsStemAndADrawing)
{
    const QList<StudyGlyph> glyphs = allStudyGlyphs();
    // The count is fixed, so adding or removing a glyph means changing this number too.
    EXPECT_EQ(glyphs.size(), 54);
    QSet<QString> stems;
    for (StudyGlyph glyph : glyphs) {
        const StudyGlyphInfo info = studyGlyphInfo(glyph);
        SCOPED_TRACE(info.stem.toStdString());
        stems.insert(info.stem);
        EXPECT_EQ(studyGlyphAsset(glyph), "assets/image/study-icons/" + info.stem + ".svg");
        // The asset path carries no resource prefix; ":/" makes Qt read it from the application's
        // resources.
        QSvgRenderer renderer(":/" + studyGlyphAsset(glyph));
        EXPECT_TRUE(renderer.isValid());
        EXPECT_GT(info.sizeFactor, 0);
    }
    // The set drops repeats, so equal sizes show that no two glyphs share a stem and thus a file.
    EXPECT_EQ(stems.size(), glyphs.size());
}

TEST(StudyGlyphTest, StemsFollowTheNameWithTheSpeedAndSuccessExceptions)
{
    // A capital starts a new part after an underscore. Speeds also split after their first digit,
    // so speed125 becomes speed_1_25, and the two success names map to stems that the rule would
    // not give.
    const struct
    {
        const char *name;
        const char *stem;
    } cases[] = {
        {"coverAll", "cover_all"},
        {"studyWordbookBackground", "study_wordbook_background"},
        {"phoneStudyExportBackground", "phone_study_export_background"},
        {"loopAb", "loop_ab"},
        {"speed05", "speed_0_5"},
        {"speed08", "speed_0_8"},
        {"speed10", "speed_1_0"},
        {"speed12", "speed_1_2"},
        {"speed125", "speed_1_25"},
        {"speed15", "speed_1_5"},
        {"speed20", "speed_2_0"},
        {"successNext", "success_arrow_next"},
        {"successRestart", "success_re_start"},
        {"tabMySelected", "tab_my_selected"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto glyph = studyGlyphNamed(QString::fromLatin1(c.name));
        ASSERT_TRUE(glyph.has_value());
        EXPECT_EQ(studyGlyphInfo(*glyph).stem, QLatin1String(c.stem));
    }
    // A name of the right form that is not in the set gives no value instead of an invented stem.
    EXPECT_FALSE(studyGlyphNamed(QStringLiteral("speed11")).has_value());
}

// The video glyphs at the sentence players' size: a tint (or the drawing's
// own grey) fills the disc, and the play mark and the pause bars are cut
// out of it, so they stay visible under any tint; the corners stay empty.
TEST(StudyGlyphTest, ATintFillsTheDrawingsCoverageAndTheVideoMarksStayCutOut)
{
    const struct
    {
        const char *name;
        StudyGlyph glyph;
        QColor tint; // invalid: the drawing's own colours
        // A point inside the cut-out mark. The play mark covers the centre, while the two pause
        // bars lie on either side of it, at x 20 and x 28.
        QPoint hole;
    } cases[] = {
        {"play, tinted", StudyGlyphs::videoPlay, QColor(0xFF, 0x70, 0x00), {24, 24}},
        {"play, own colours", StudyGlyphs::videoPlay, QColor(), {24, 24}},
        {"playing, tinted", StudyGlyphs::videoPlaying, QColor(0xFF, 0x70, 0x00), {20, 24}},
        {"playing, own colours", StudyGlyphs::videoPlaying, QColor(), {28, 24}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so the checks for alpha 0 need this fill first.
        image.fill(Qt::transparent);
        {
            // The inner block destroys the painter, which ends the painting before the pixels are
            // read.
            QPainter painter(&image);
            paintStudyGlyph(painter, image.size(), c.glyph, c.tint);
        }
        EXPECT_EQ(image.pixelColor(8, 24), c.tint.isValid() ? c.tint : QColor(0x66, 0x66, 0x66)) << "the disc";
        EXPECT_EQ(image.pixelColor(24, 8), image.pixelColor(8, 24));
        EXPECT_EQ(image.pixelColor(c.hole).alpha(), 0) << "the cut-out mark";
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    }
}

TEST(StudyGlyphTest, AGlyphIsContainFittedAndCentred)
{
    // A 96 x 48 box gets the square drawing 48 wide in its middle.
    QImage image(96, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintStudyGlyph(painter, image.size(), StudyGlyphs::videoPlay, QColor(Qt::black));
    }
    // The drawing spans x 24 to 72, so 10 and 85 fall in the empty bands beside it and 30 falls
    // inside it.
    EXPECT_EQ(image.pixelColor(10, 24).alpha(), 0);
    EXPECT_EQ(image.pixelColor(85, 24).alpha(), 0);
    EXPECT_EQ(image.pixelColor(30, 24).alpha(), 255);
}

class StudyIconsTest : public test::WidgetWindow
{
};

TEST_F(StudyIconsTest, StudyIconColourRule)
{
    // An explicit colour wins over the active orange, which wins over the default grey. The
    // tabMySelected glyph keeps its own colours until a colour is given, so its untinted case has
    // no colour to compare.
    const struct
    {
        const char *props;
        bool tinting;
        QColor color;
    } cases[] = {
        {"glyph: \"edit\"", true, QColor(0x66, 0x66, 0x66)},
        {"glyph: \"edit\"; active: true", true, QColor(0xFF, 0x70, 0x00)},
        {"glyph: \"edit\"; active: true; color: \"#123456\"", true, QColor(0x12, 0x34, 0x56)},
        {"glyph: \"tabMySelected\"", false, QColor()},
        {"glyph: \"tabMySelected\"; color: \"#123456\"", true, QColor(0x12, 0x34, 0x56)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.props);
        QQuickItem *icon = makeFromText(QByteArray("StudyIcon { width: 20; height: 20; ") + c.props + " }");
        ASSERT_NE(icon, nullptr);
        auto *picture = qobject_cast<StudyGlyphItem *>(find(icon, QStringLiteral("studyGlyphPicture")));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->tinting(), c.tinting);
        if (c.tinting) {
            EXPECT_EQ(picture->tint(), c.color);
        }
        // The test owns the icon and removes it here, so the next case starts with an empty
        // window.
        delete icon;
    }
}

TEST_F(StudyIconsTest, SpeedIconShowsTheGlyphOfExactSpeedsAndTextOtherwise)
{
    // The speed must match exactly: 1.249 is not rounded to 1.25 and appears as text. The text
    // drops needless zeros, so 3.0 reads "3x".
    const struct
    {
        const char *speed;
        const char *glyph;
        const char *text;
    } cases[] = {
        {"0.5", "speed05", ""},   {"0.8", "speed08", ""},  {"1.0", "speed10", ""},   {"1.2", "speed12", ""},
        {"1.25", "speed125", ""}, {"1.5", "speed15", ""},  {"2.0", "speed20", ""},   {"1.1", "", "1.1x"},
        {"3.0", "", "3x"},        {"0.75", "", "0.75x"},   {"1.249", "", "1.249x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        QQuickItem *icon = makeFromText(QByteArray("SpeedIcon { size: 36; speed: ") + c.speed + " }");
        ASSERT_NE(icon, nullptr);
        QQuickItem *glyph = find(icon, QStringLiteral("speedGlyph"));
        QQuickItem *text = find(icon, QStringLiteral("speedText"));
        EXPECT_EQ(icon->property("glyph").toString(), QLatin1String(c.glyph));
        // The first character of an empty string is 0, so an empty glyph name in the table means
        // that the text is shown instead.
        EXPECT_EQ(glyph->isVisible(), *c.glyph != 0);
        EXPECT_EQ(text->isVisible(), *c.glyph == 0);
        if (*c.glyph) {
            const double factor = studyGlyphInfo(*studyGlyphNamed(QString::fromLatin1(c.glyph))).sizeFactor;
            // Size factors are relative to a size of 18: at size 36 a factor of 18 gives a width
            // of 36, and a factor of 9 gives 18.
            EXPECT_DOUBLE_EQ(glyph->width(), 36 * factor / 18);
            EXPECT_DOUBLE_EQ(glyph->height(), glyph->width());
        } else {
            EXPECT_EQ(text->property("text").toString(), QLatin1String(c.text));
        }
        delete icon;
    }
}

} // namespace
} // namespace movra::shared

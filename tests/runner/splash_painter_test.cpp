/*
 * Follows the splash screen from stored pictures to finished pixels: which files load, whether a
 * width gets the phone or the tablet design, which pixel formats come out and where the painter
 * puts each layer. The painting tests draw over a red image, take the expected rectangles from
 * computeSplashLayout and sample pixels whose colour is known from the pictures. The loading tests
 * write chosen PNG files into temporary folders and check what then counts as complete. The
 * painter is given device pixels and a scale, while the layout works in logical units, so
 * positions are converted between the two.
 */
#include "runner/splash_layout.h"
#include "runner/splash_painter.h"
#include "runner/splash_pictures.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace movra::runner {
namespace {

// Colours drawn into our own pictures.
const QColor kOrangeBubble(0xFF, 0x9F, 0x1C);
const QColor kLogoBlue(0x2F, 0x80, 0xED);

// Compares the three channels separately and ignores alpha. With the default tolerance a red of
// 249 still matches 255, while 248 does not.
bool near(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Red serves as a marker: a pixel that is still red afterwards was not painted. `pixels` is the
// device size; callers derive the layout from that size divided by `scale`.
QImage paint(QSize pixels, double scale, const SplashPictures &pictures)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    paintSplash(painter, pixels, scale, pictures);
    return image;
}

// The device pixel that shows point (px, py) of a picture laid at the
// logical rectangle (x, y, w, h) of a picture `design` pixels large.
QPoint at(double x, double y, double w, double h, QSize design, double px, double py, double scale)
{
    // The picture point is first stretched into the logical rectangle, then scaled, then cut to a
    // whole pixel. With x = 100, w = 335, a design 670 wide, px = 115 and scale 1.5, this gives
    // 1.5 * (100 + 57.5) = 236.25, so column 236.
    return QPoint(int(scale * (x + w * px / design.width())), int(scale * (y + h * py / design.height())));
}

struct PaintCase
{
    QSize pixels;
    double scale;
};

class SplashPainterTest : public ::testing::TestWithParam<PaintCase>
{
protected:
    // Decoded once for the whole suite; the parameter runs share the pictures and only read them.
    static void SetUpTestSuite() { pictures = new SplashPictures(SplashPictures::load()); }
    static void TearDownTestSuite() { delete pictures; }
    static SplashPictures *pictures;
};
SplashPictures *SplashPainterTest::pictures = nullptr;

TEST_P(SplashPainterTest, CoversTheAreaAndPutsTheLayersWhereTheLayoutSays)
{
    const auto [pixels, scale] = GetParam();
    ASSERT_TRUE(pictures->isComplete());
    const QImage image = paint(pixels, scale, *pictures);
    // The layout and the choice of design depend on the logical size: 1920x1080 at scale 1.5 is
    // 1280x720 here, the same logical window as the first case.
    const double w = pixels.width() / scale;
    const double h = pixels.height() / scale;
    const bool tablet = w >= kSplashTabletWidth;
    const SplashLayout l = computeSplashLayout(w, h);
    // These must equal the real sizes of the loaded pictures, because at() turns picture pixels
    // into fractions of them. A picture of another size needs a new value here.
    const QSize foreground = tablet ? QSize(1031, 919) : QSize(670, 597);
    const QSize branding = tablet ? QSize(817, 278) : QSize(442, 150);

    // The background covers everything: no pixel of the red underlay left.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_NE(image.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;

    // Inside the orange "A" bubble (left of its letter), and on the logo.
    const QPoint bubble = at(l.foregroundX, l.foregroundY, l.foregroundWidth, l.foregroundHeight, foreground,
                             115 * foreground.width() / 670.0, 170 * foreground.height() / 597.0, scale);
    // The sample point is given in phone picture pixels and carried over to the tablet picture in
    // proportion: column 115 of 670 becomes about 177 of 1031, and row 170 of 597 about 262 of
    // 919.
    EXPECT_TRUE(near(image.pixelColor(bubble), kOrangeBubble)) << image.pixelColor(bubble).name().toStdString();
    const QPoint logo = at(l.brandingX, l.brandingY, l.brandingWidth, l.brandingHeight, branding,
                           30 * branding.width() / 442.0, 75 * branding.height() / 150.0, scale);
    EXPECT_TRUE(near(image.pixelColor(logo), kLogoBlue)) << image.pixelColor(logo).name().toStdString();

    // The foreground's transparent corner shows the background beneath.
    const QPoint corner = at(l.foregroundX, l.foregroundY, l.foregroundWidth, l.foregroundHeight, foreground, 3, 3, scale);
    // Taken from the same row, so a background that changes from top to bottom does not disturb
    // the comparison. The column is held at 0 when the foreground starts within three pixels of
    // the left edge.
    const QPoint besideLeft(std::max(0, int(scale * l.foregroundX) - 3), corner.y());
    EXPECT_TRUE(near(image.pixelColor(corner), image.pixelColor(besideLeft), 3));
}

// The widths 599 and 600 lie on either side of the step from the phone to the tablet design, and
// the 1.5 case makes device and logical sizes differ.
INSTANTIATE_TEST_SUITE_P(Sizes, SplashPainterTest,
                         ::testing::Values(PaintCase{QSize(1280, 720), 1.0}, PaintCase{QSize(400, 800), 1.0},
                                           PaintCase{QSize(1920, 1080), 1.5}, PaintCase{QSize(599, 900), 1.0},
                                           PaintCase{QSize(600, 900), 1.0}));

TEST(SplashPictures, PhonePicturesAreRequiredTabletOnesOptional)
{
    const SplashPictures own = SplashPictures::load();
    EXPECT_EQ(own.backgroundTablet.size(), QSize(2502, 3750));
    EXPECT_EQ(own.foregroundPhone.size(), QSize(670, 597));
    EXPECT_EQ(own.brandingTablet.size(), QSize(817, 278));
    EXPECT_TRUE(own.isComplete());

    QTemporaryDir dir;
    const QString folder = dir.path();
    EXPECT_FALSE(SplashPictures::load(folder).isComplete());
    // An undecodable picture counts as missing.
    QFile broken(folder + QStringLiteral("/figma_splash_background_phone.png"));
    // The other two phone pictures are written correctly below, so the undecodable background is
    // the only reason left for the set to be incomplete.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a png");
    broken.close();
    for (const char *name : {"figma_splash_foreground_phone", "figma_splash_branding_phone"})
        ASSERT_TRUE(own.foregroundPhone.save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png")));
    EXPECT_FALSE(SplashPictures::load(folder).isComplete());

    // Without tablet pictures a wide window paints the phone ones.
    SplashPictures phoneOnly = own;
    // Null images stand for absent files. `phoneOnly` is a copy, so `own` keeps its tablet
    // pictures.
    phoneOnly.backgroundTablet = phoneOnly.foregroundTablet = phoneOnly.brandingTablet = QImage();
    EXPECT_TRUE(phoneOnly.isComplete());
    const QImage image = paint(QSize(1280, 720), 1.0, phoneOnly);
    const SplashLayout l = computeSplashLayout(1280, 720);
    // The rectangle comes from the wide layout, but the point is measured in the phone picture,
    // since that is the one expected to be drawn into it.
    const QPoint bubble = at(l.foregroundX, l.foregroundY, l.foregroundWidth, l.foregroundHeight, QSize(670, 597), 115, 170, 1.0);
    EXPECT_TRUE(near(image.pixelColor(bubble), kOrangeBubble));
}

TEST(SplashPictures, AWindowDecodesOnlyItsDesignAndFallsBackToThePhoneOne)
{
    const SplashPictures own = SplashPictures::load();
    QTemporaryDir phoneOnly, tabletOnly, empty;
    for (const char *role : {"background", "foreground", "branding"}) {
        // The first arg() fills %1 and leaves %2 in place, as in
        // "/figma_splash_background_%2.png"; each later name.arg() then fills in the design.
        const QString name = QStringLiteral("/figma_splash_%1_%2.png").arg(QLatin1String(role));
        ASSERT_TRUE(own.foregroundPhone.save(phoneOnly.path() + name.arg(QStringLiteral("phone"))));
        ASSERT_TRUE(own.foregroundTablet.save(tabletOnly.path() + name.arg(QStringLiteral("tablet"))));
    }
    // The design whose images must be valid in the result. With `none`, both designs must be
    // absent and completeFor() must be false.
    enum Shown { none, phone, tablet };
    const struct
    {
        const char *name;
        QString folder;
        // The width the loading is begun for, or nothing. It may differ from `width`, the one
        // finally asked for, and the rows that start at 400 and show at 600, or the reverse,
        // expect the final width to decide.
        std::optional<double> startedFor;
        double width;
        Shown shown;
    } cases[] = {
        {"own, wide", QString::fromLatin1(SplashPictures::kResourceFolder), 1280.0, 1280, tablet},
        {"own, narrow", QString::fromLatin1(SplashPictures::kResourceFolder), 400.0, 400, phone},
        {"own, started narrow, shown wide", QString::fromLatin1(SplashPictures::kResourceFolder), 400.0, 600, tablet},
        {"own, started wide, shown narrow", QString::fromLatin1(SplashPictures::kResourceFolder), 1280.0, 599, phone},
        {"phone pictures only, wide", phoneOnly.path(), 1280.0, 1280, phone},
        {"tablet pictures only, wide", tabletOnly.path(), 1280.0, 1280, tablet},
        {"tablet pictures only, narrow", tabletOnly.path(), std::nullopt, 400, none},
        {"no pictures", empty.path(), std::nullopt, 1280, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PendingSplashPictures pending(c.folder, c.startedFor);
        const SplashPictures shown = pending.picturesFor(c.width);
        EXPECT_EQ(pending.completeFor(c.width), c.shown != none);
        // Both designs are checked in each row: the chosen one must be there and the other must
        // not. The fallback goes one way, so a narrow window with only tablet pictures gets
        // nothing, while a wide one accepts phone pictures.
        EXPECT_EQ(SplashPictures::isValid(shown.backgroundTablet), c.shown == tablet);
        EXPECT_EQ(SplashPictures::isValid(shown.brandingTablet), c.shown == tablet);
        EXPECT_EQ(SplashPictures::isValid(shown.backgroundPhone), c.shown == phone);
        EXPECT_EQ(SplashPictures::isValid(shown.foregroundPhone), c.shown == phone);
    }
}

TEST(SplashPictures, DecodedPixelsArePremultipliedAndBackgroundsOpaque)
{
    // One picture per role from the same pixels: opaque red, half-transparent
    // white, fully transparent green.
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 255));
    source.setPixel(1, 0, qRgba(255, 255, 255, 128));
    source.setPixel(2, 0, qRgba(0, 255, 0, 0));
    QTemporaryDir dir;
    for (const char *name : {"figma_splash_background_phone", "figma_splash_foreground_phone", "figma_splash_branding_phone"})
        ASSERT_TRUE(source.save(dir.path() + u'/' + QLatin1String(name) + QStringLiteral(".png")));

    // Loading the same folder after a prefetch must still give correctly converted pixels.
    SplashPictures::prefetch(dir.path());
    const SplashPictures pictures = SplashPictures::load(dir.path());
    ASSERT_TRUE(pictures.isComplete());
    EXPECT_FALSE(SplashPictures::isValid(pictures.backgroundTablet));

    const QImage &background = pictures.backgroundPhone;
    EXPECT_EQ(background.format(), QImage::Format_RGB32);
    EXPECT_EQ(background.pixel(0, 0), qRgb(255, 0, 0));
    // Dropping alpha from premultiplied pixels amounts to blending over black: white at alpha 128
    // becomes 255 * 128 / 255 = 128 in each channel, and the fully transparent green becomes
    // black.
    EXPECT_EQ(background.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(background.pixel(2, 0), qRgb(0, 0, 0));

    const QImage &foreground = pictures.foregroundPhone;
    EXPECT_EQ(foreground.format(), QImage::Format_ARGB32_Premultiplied);
    // The raw scan line is read because QImage::pixel() undoes the premultiplication and would
    // hide the stored values.
    const auto *line = reinterpret_cast<const QRgb *>(foreground.constScanLine(0));
    EXPECT_EQ(line[0], qRgba(255, 0, 0, 255));
    EXPECT_EQ(line[1], qRgba(128, 128, 128, 128));
    EXPECT_EQ(line[2], 0u);
}

TEST(SplashPainter, AnEmptyAreaPaintsNothing)
{
    QImage image(QSize(4, 4), QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    // The area has zero width but a real height, so one empty dimension is enough to leave the red
    // untouched.
    paintSplash(painter, QSize(0, 4), 1.0, SplashPictures::load());
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
}

} // namespace
} // namespace movra::runner

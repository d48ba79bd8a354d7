// The heat map's colour rule painted through the box painter: gradients at
// their angles, a hex colour, the neutral and fallback colours, the solid
// selected cell, and the hot band's square right corners when selected.

#include "features/wordbook/frequency_heatmap/frequency_colors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace movra::features::wordbook::frequency_heatmap {
namespace {

// Green 80 and blue 50 put this further from the gradient's pure red than the tolerance of 24 in
// near(), so a selected cell that still showed its red end would fail.
const QColor kSelected(0xFF, 0x50, 0x32);
const QColor kFallback(0xEE, 0xEE, 0xEE);

// The image starts fully transparent, so a pixel the decoration leaves out reads back with alpha
// 0. That is how the corner probes tell a rounded corner from a square one.
QImage paint(const std::optional<QString> &text, bool selected, FrequencyCorners corners, QSize size = {200, 100})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintBoxDecoration(painter, QRectF(QPointF(0, 0), size),
                       frequencyDecoration(frequencyFill(text, selected, kSelected, kFallback), corners));
    return image;
}

// Alpha is compared like the other channels, so transparent black does not pass for opaque black.
// The slack is for probes beside an edge: at x = 2 of 200 a red to blue run is about 1% along,
// which shifts a channel by roughly 3.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

struct Probe
{
    // A pixel inside the 200 by 100 image that paint() makes by default; the last valid one is
    // 199, 99.
    QPoint at;
    QColor expected;
};

struct PaintCase
{
    const char *name;
    std::optional<QString> text;
    bool selected;
    FrequencyCorners corners;
    std::vector<Probe> probes;
};

TEST(FrequencyColorsTest, CellsAndBandsPaintTheirColourInOrder)
{
    const QString redToBlue = QStringLiteral("linear-gradient(90deg, rgba(255, 0, 0, 1) 0%, rgba(0, 0, 255, 1) 100%)");
    const QString slanted = QStringLiteral("linear-gradient(45deg, rgba(255, 0, 0, 1) 0%, rgba(0, 0, 255, 1) 100%)");
    const QColor transparent(0, 0, 0, 0);
    // With radius 20 the corner pixel's centre (0.5, 0.5) lies about 27.6 from the arc's centre
    // (20, 20), so it must stay clear. The slanted case also probes the middle, where red and blue
    // are mixed half and half: the gradient has to pass through the centre of a cell that is not
    // square.
    const std::vector<PaintCase> cases{
        {"90deg runs left to right", redToBlue, false, {}, {{{2, 50}, Qt::red}, {{197, 50}, Qt::blue}}},
        {"45deg runs bottom left to top right on a wide cell", slanted, false, {},
         {{{2, 97}, Qt::red}, {{197, 2}, Qt::blue}, {{100, 50}, QColor(128, 0, 128)}}},
        {"six hex digits fill the cell", QStringLiteral("#3366CC"), false, {}, {{{100, 50}, QColor(0x33, 0x66, 0xCC)}}},
        {"an unreadable colour takes the neutral one", QStringLiteral("rgba(1,2)"), false, {},
         {{{100, 50}, kFallback}}},
        {"no colour takes the neutral one", std::nullopt, false, {}, {{{100, 50}, kFallback}}},
        {"a selected cell is solid whatever its colour", redToBlue, true, {},
         {{{2, 50}, kSelected}, {{197, 50}, kSelected}}},
        {"a rounded band leaves its corners clear", QStringLiteral("#3366CC"), false, {.radius = 20},
         {{{0, 0}, transparent}, {{199, 0}, transparent}, {{199, 99}, transparent}}},
        {"the selected row's band has square right corners", redToBlue, false, {.radius = 20, .squareRight = true},
         {{{0, 0}, transparent}, {{199, 0}, Qt::blue}, {{199, 99}, Qt::blue}}},
    };
    for (const PaintCase &c : cases) {
        const QImage image = paint(c.text, c.selected, c.corners);
        for (const Probe &probe : c.probes) {
            const QColor got = image.pixelColor(probe.at);
            // A failed probe does not stop the loop, so one run reports each wrong pixel with its
            // case name and the colour found.
            EXPECT_TRUE(near(got, probe.expected))
                << c.name << " at " << probe.at.x() << "," << probe.at.y() << ": " << got.name(QColor::HexArgb).toStdString();
        }
    }
}

TEST(FrequencyColorsTest, TheFillBoxShowsTheRuleItPaints)
{
    FrequencyFillItem box;
    box.setSelectedColor(kSelected);
    box.setFallbackColor(kFallback);
    box.setCornerRadius(8);
    // Squaring the right side takes the top right radius to 0 while the top left one keeps the 8
    // set above.
    box.setSquareRight(true);
    box.setExamFreqColor(QStringLiteral("linear-gradient(90deg, rgba(255,0,0,1) 0%, rgba(0,0,255,1) 100%)"));
    EXPECT_TRUE(box.hasGradient());
    EXPECT_EQ(box.decoration().topRightRadius, 0);
    EXPECT_EQ(box.decoration().topLeftRadius, 8);
    // Selection wins over the gradient text, which stays set on the item; the box has to report no
    // gradient and the solid selected colour.
    box.setSelected(true);
    EXPECT_FALSE(box.hasGradient());
    EXPECT_EQ(box.decoration().color, kSelected);
    // Deselecting comes first, since a selected box would show kSelected and hide whether the
    // fallback is used.
    box.setSelected(false);
    // An empty QVariant stands for a word without a colour, like std::nullopt in the cases above.
    box.setExamFreqColor(QVariant());
    EXPECT_EQ(box.decoration().color, kFallback);
}

} // namespace
} // namespace movra::features::wordbook::frequency_heatmap

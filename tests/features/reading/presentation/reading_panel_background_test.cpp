#include "features/reading/presentation/reading_panel_background.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

TEST(ReadingPanelBackgroundTest, ThePointerStandsOverTheActiveModuleCard)
{
    const struct
    {
        int index, count;
        bool landscape;
        qreal fraction;
    } cases[] = {
        {0, 4, false, 0.125},
        {3, 4, false, 0.875},
        {1, 3, false, 0.5},
        {0, 0, false, 0.125},  // no modules: placed as if there were 4
        {7, 4, false, 0.875},  // past the end: the last card
        {-2, 4, false, 0.125},
        {0, 4, true, 0.56 + 0.44 * 0.125},
        {1, 2, true, 0.56 + 0.44 * 0.75},
        {5, 6, true, 0.56 + 0.44 * 0.875}, // four cards shown
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count << (c.landscape ? " landscape" : ""));
        EXPECT_NEAR(panelPointerFraction(c.index, c.count, c.landscape), c.fraction, 1e-9);
    }
}

// The three layouts' styles, in logical pixels for a 400-wide panel.
PanelBackgroundStyle styleOf(const char *layout)
{
    PanelBackgroundStyle style;
    style.pointerWidth = 53;
    style.pointerHeight = 12;
    style.pointerDepth = 16;
    style.radius = 20;
    style.fill = QColor("#FFFFFF");
    const qreal pointerCentre = 400 * panelPointerFraction(1, 4, std::string(layout) == "landscape");
    style.pointerLeft = pointerCentre - style.pointerWidth / 2;
    if (std::string(layout) == "portrait") {
        style.shadow = QColor(0, 0, 0, 20);
        style.shadowBlur = 10;
        style.shadowOffset = 8;
    } else if (std::string(layout) == "landscape") {
        style.gradientTop = QColor("#FFF3E0");
        style.gradientBottom = QColor("#FFFFFF");
        style.border = QColor("#FFB648");
        style.borderWidth = 2;
        style.shadow = QColor(255, 122, 46, 80);
        style.shadowBlur = 6;
        style.shadowOffset = 4;
    }
    return style;
}

TEST(ReadingPanelBackgroundTest, EachLayoutPaintsItsOutlineFillShadowAndBorder)
{
    for (const char *layout : {"phone", "portrait", "landscape"}) {
        SCOPED_TRACE(layout);
        const PanelBackgroundStyle style = styleOf(layout);
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paintPanelBackground(painter, QSizeF(400, 200), style);
        }
        // For a look: the test's build folder, screenshots/.
        QDir().mkpath(QStringLiteral("screenshots"));
        image.save(QStringLiteral("screenshots/reading_panel_background_%1.png").arg(QString::fromLatin1(layout)));
        const int cx = int(style.pointerLeft + style.pointerWidth / 2);
        const bool landscape = std::string(layout) == "landscape";
        // The pointer: filled under its apex, empty beside it above the top edge.
        EXPECT_GT(qAlpha(image.pixel(cx, 9)), 200);
        EXPECT_LT(qAlpha(image.pixel(cx + 40, 4)), 40); // a shadow's faint blur at most
        // The rounded top corners are cut.
        EXPECT_LT(qAlpha(image.pixel(1, 13)), 40);
        EXPECT_LT(qAlpha(image.pixel(398, 13)), 40);
        // The body: the fill, or the gradient from its top to its bottom colour.
        if (landscape) {
            EXPECT_GE(QColor(image.pixel(200, 196)).blue(), 0xFA); // near the bottom colour
            EXPECT_LE(QColor(image.pixel(200, 16)).blue(), 0xE6);  // near the top colour #FFF3E0
            EXPECT_EQ(QColor(image.pixel(0, 100)).name(), QStringLiteral("#ffb648")); // the border
        } else {
            EXPECT_EQ(QColor(image.pixel(200, 100)).name(), QStringLiteral("#ffffff"));
            EXPECT_EQ(QColor(image.pixel(1, 100)).name(), QStringLiteral("#ffffff"));
        }
        // The blurred shadow shows just above the card's top edge.
        const int above = qAlpha(image.pixel(cx + 60, 10));
        if (std::string(layout) == "phone")
            EXPECT_EQ(above, 0);
        else
            EXPECT_GT(above, 0);
    }
}

} // namespace
} // namespace movra::features::reading

// The word on its writing-guide frame: the font size rule, the dashed
// guide lines, the painted text and the view's sizes.

#include "shared/widgets/word_guide_frame_item.h"
#include "shared/widgets/word_with_bg_metrics.h"
#include "tests/shared/widgets/widget_window.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace movra::shared {
namespace {

// The rows come in pairs that hold the first and last length of a band, so an off-by-one in a
// boundary fails here: length 9 still gives 72 on a phone, while 10 drops to 60. Length 0 shares
// the first band, and 80 shows that the last one has no upper end at that length.
TEST(WordWithBgSize, FontSizeByLengthAndLayout)
{
    const struct
    {
        qsizetype length;
        double phone;
        double other;
    } cases[] = {
        {0, 72, 150}, {9, 72, 150}, {10, 60, 135}, {14, 60, 135}, {15, 55, 110}, {19, 55, 110},
        {20, 50, 85}, {24, 50, 85}, {25, 41, 68}, {29, 41, 68}, {30, 37, 55}, {34, 37, 55},
        {35, 30, 52}, {80, 30, 52},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(wordWithBgFontRpx(c.length, true), c.phone) << c.length;
        EXPECT_EQ(wordWithBgFontRpx(c.length, false), c.other) << c.length;
    }
}

// The right edge is exclusive: width 20 stops at the dash starting at 10, while 20.5 has room for
// one more at 20. Zero width gives an empty list.
TEST(GuideLines, DashesStartEveryTenPixelsLeftOfTheRightEdge)
{
    const struct
    {
        double width;
        QList<double> starts;
    } cases[] = {
        {25, {0, 10, 20}},
        {20, {0, 10}},
        {20.5, {0, 10, 20}},
        {1, {0}},
        {0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(guideDashStarts(c.width), c.starts) << c.width;
    // Starts alone are bounded by the width, not ends: at width 25 the last dash starts at 20 and,
    // being 6 long, reaches 26.
    EXPECT_EQ(guideDashStarts(25).back() + kGuideDashLength, 26);
}

TEST(GuideLines, PaintedAtThirtyOneAndSeventyTwoPercentInDashes)
{
    // With a height of 100 the percentages are row numbers, so the lines are expected on rows 31
    // and 72.
    QImage image(40, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintWordGuideFrame(painter, image.size(), {.guideLineColor = Qt::red, .paintsText = false});
    }
    const QRgb red = QColor(Qt::red).rgba();
    for (const int row : {31, 72}) {
        SCOPED_TRACE(row);
        // A dash covers six pixels, 0 to 5, then 10 to 15 and so on; 6 to 9 is the gap.
        for (const int x : {0, 5, 10, 15, 30, 35})
            EXPECT_EQ(image.pixel(x, row), red) << x;
        for (const int x : {6, 9, 16, 26})
            EXPECT_EQ(qAlpha(image.pixel(x, row)), 0) << x;
    }
    // Column 0 lies inside a dash, so a line thicker than one pixel would show up in rows 30, 32,
    // 71 or 73.
    for (const int row : {0, 30, 32, 50, 71, 73, 99})
        EXPECT_EQ(qAlpha(image.pixel(0, row)), 0) << row;
}

TEST(GuideFrame, PaintedTextIsCentredInsideThePadding)
{
    // The guide lines are transparent so that the dark pixels counted below can come only from the
    // text.
    WordGuideFrameLook look{.guideLineColor = Qt::transparent, .text = QStringLiteral("I"),
                            .textColor = Qt::black, .padding = QMarginsF(40, 0, 0, 0)};
    look.font.setPixelSize(40);
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintWordGuideFrame(painter, image.size(), look);
    }
    // The bounds start inverted (200 and -1). With no dark pixel they stay so, and the check after
    // the loop stops before a meaningless centre is computed.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no text painted";
    // The area right of the 40-pixel padding is centred on 120.
    EXPECT_NEAR((left + right) / 2.0, 120, 4);
}

TEST(GuideFrame, AnEmptyTextKeepsOneLineOfHeight)
{
    WordGuideFrameLook look;
    look.font.setPixelSize(30);
    look.padding = QMarginsF(10, 0, 10, 14);
    const QSizeF empty = wordGuideFrameSize(look);
    look.text = QStringLiteral("apple");
    const QSizeF word = wordGuideFrameSize(look);
    EXPECT_EQ(empty.height(), word.height());
    // The 30-pixel font plus the bottom padding of 14 makes 44; one pixel is allowed for font
    // metrics.
    EXPECT_GT(empty.height(), 30 + 14 - 1);
    // The side paddings alone make 20, so an empty text must still add some width of its own.
    EXPECT_GT(empty.width(), 20);
    EXPECT_LT(empty.width(), word.width());
}

TEST(GuideFrame, RepaintsOnlyOnTheLookItPaints)
{
    WordGuideFrameItem item;
    item.setSize(QSizeF(100, 50));
    // The cases run in order on one item, and each "same" row relies on the value set by an
    // earlier row. Reordering them would change what they test.
    const struct
    {
        const char *name;
        std::function<void()> change;
        bool repaints;
    } cases[] = {
        {"text", [&] { item.setText(QStringLiteral("apple")); }, true},
        {"same text", [&] { item.setText(QStringLiteral("apple")); }, false},
        {"guide colour", [&] { item.setGuideLineColor(Qt::blue); }, true},
        {"same guide colour", [&] { item.setGuideLineColor(Qt::blue); }, false},
        {"text colour", [&] { item.setTextColor(Qt::red); }, true},
        {"padding", [&] { item.setLeftPadding(12); }, true},
        {"same padding", [&] { item.setLeftPadding(12); }, false},
        {"direction", [&] { item.setTextDirection(Qt::RightToLeft); }, true},
        {"text scale", [&] { item.setTextScale(1.5); }, true},
        {"same text scale", [&] { item.setTextScale(1.5); }, false},
        {"opacity", [&] { item.setOpacity(0.5); }, false},
        {"position", [&] { item.setX(30); }, false},
    };
    for (const auto &c : cases) {
        // Only growth of the counter is checked, so a change may ask for more than one repaint.
        const int before = item.repaintRequests();
        c.change();
        EXPECT_EQ(item.repaintRequests() > before, c.repaints) << c.name;
    }
}

class WordWithBgViewTest : public test::WidgetWindow
{
};

TEST_F(WordWithBgViewTest, WordWithBgSizesAndAnEmptyWordKeepsItsFrame)
{
    QQuickItem *frame = makeFromText(R"(
        WordWithBg { word: "elephants" })");
    ASSERT_NE(frame, nullptr);
    // The pixel size depends on how the window scales rpx, so two sizes are compared as a ratio,
    // 72 / 60 = 1.2, in which that scale cancels out.
    const double rpx72 = frame->property("resolvedFontSize").toDouble();
    frame->setProperty("word", QStringLiteral("helicopter"));
    const double rpx60 = frame->property("resolvedFontSize").toDouble();
    EXPECT_NEAR(rpx72 / rpx60, 72.0 / 60.0, 1e-6) << "9 letters 72 rpx, 10 letters 60 rpx on a phone";
    // A set font size keeps the word's length out of the height comparison; by length alone,
    // "helicopter" and an empty word would get different sizes.
    frame->setProperty("fontSize", 40);
    const double heightWithWord = frame->height();
    frame->setProperty("word", QString());
    EXPECT_GT(frame->height(), 0);
    EXPECT_EQ(frame->height(), heightWithWord) << "one line high";
    EXPECT_GT(frame->width(), 0);
    frame->setProperty("fixedSize", true);
    // NaN takes back the 40 set above, and with fixedSize on the result is exactly 70, whatever
    // the word's length.
    frame->setProperty("fontSize", qQNaN());
    EXPECT_EQ(frame->property("resolvedFontSize").toDouble(), 70);
}

} // namespace
} // namespace movra::shared

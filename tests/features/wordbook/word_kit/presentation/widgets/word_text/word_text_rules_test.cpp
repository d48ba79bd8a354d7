#include "features/wordbook/word_kit/presentation/widgets/word_text/centred_wrap.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/spell_rules.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/spell_tip_state.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_guide_frame_item.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_text_metrics.h"

#include "platform/async/clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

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

TEST(TipBubbleFade, InHoldOut)
{
    const struct
    {
        double ms;
        double opacity;
    } cases[] = {
        {0, 0}, {60, 0.5}, {120, 1}, {600, 1}, {1080, 1}, {1140, 0.5}, {1200, 0}, {5000, 0}, {-10, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(tipBubbleOpacityAt(c.ms), c.opacity, 1e-9) << c.ms;
}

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
    EXPECT_EQ(guideDashStarts(25).back() + kGuideDashLength, 26);
}

TEST(GuideLines, PaintedAtThirtyOneAndSeventyTwoPercentInDashes)
{
    QImage image(40, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintWordGuideFrame(painter, image.size(), {.guideLineColor = Qt::red, .paintsText = false});
    }
    const QRgb red = QColor(Qt::red).rgba();
    for (const int row : {31, 72}) {
        SCOPED_TRACE(row);
        for (const int x : {0, 5, 10, 15, 30, 35})
            EXPECT_EQ(image.pixel(x, row), red) << x;
        for (const int x : {6, 9, 16, 26})
            EXPECT_EQ(qAlpha(image.pixel(x, row)), 0) << x;
    }
    for (const int row : {0, 30, 32, 50, 71, 73, 99})
        EXPECT_EQ(qAlpha(image.pixel(0, row)), 0) << row;
}

TEST(GuideFrame, PaintedTextIsCentredInsideThePadding)
{
    WordGuideFrameLook look{.guideLineColor = Qt::transparent, .text = QStringLiteral("I"),
                            .textColor = Qt::black, .padding = QMarginsF(40, 0, 0, 0)};
    look.font.setPixelSize(40);
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintWordGuideFrame(painter, image.size(), look);
    }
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
    EXPECT_GT(empty.height(), 30 + 14 - 1);
    EXPECT_GT(empty.width(), 20);
    EXPECT_LT(empty.width(), word.width());
}

TEST(GuideFrame, RepaintsOnlyOnTheLookItPaints)
{
    WordGuideFrameItem item;
    item.setSize(QSizeF(100, 50));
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
        const int before = item.repaintRequests();
        c.change();
        EXPECT_EQ(item.repaintRequests() > before, c.repaints) << c.name;
    }
}

TEST(CentredWrap, RowsBreakAtTheWidthAndAreCentred)
{
    const CentredWrapLayout layout = centredWrap({{40, 20}, {40, 20}, {40, 30}, {100, 10}}, 100, 10, 5);
    ASSERT_EQ(layout.positions.size(), 4);
    // Row 1: two items (90 wide) centred in 100; row 2 the third (the fourth
    // would pass the width); row 3 the fourth.
    EXPECT_EQ(layout.positions[0], QPointF(5, 0));
    EXPECT_EQ(layout.positions[1], QPointF(55, 0));
    EXPECT_EQ(layout.positions[2], QPointF(30, 25));
    EXPECT_EQ(layout.positions[3], QPointF(0, 60));
    EXPECT_EQ(layout.size, QSizeF(100, 70));
    EXPECT_TRUE(centredWrap({}, 100, 10, 5).positions.isEmpty());
}

TEST(SpellBoxLook, ResultThenFilledThenCurrentThenEmpty)
{
    const struct
    {
        int result;
        bool filled;
        bool current;
        SpellBoxLook look;
    } cases[] = {
        {1, false, false, SpellBoxLook::correct},  {1, true, true, SpellBoxLook::correct},
        {2, false, true, SpellBoxLook::incorrect}, {2, true, false, SpellBoxLook::incorrect},
        {-1, true, true, SpellBoxLook::filled},    {-1, true, false, SpellBoxLook::filled},
        {-1, false, true, SpellBoxLook::current},  {0, false, true, SpellBoxLook::current},
        {3, false, false, SpellBoxLook::empty},    {-1, false, false, SpellBoxLook::empty},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spellBoxLook(c.result, c.filled, c.current), c.look)
            << c.result << " " << c.filled << " " << c.current;
}

TEST(SpellOptionRules, UseEntriesAndColours)
{
    const QVariantList uses{-1, 0, 3, QStringLiteral("x")};
    EXPECT_FALSE(spellOptionUsed(uses, 0));
    EXPECT_TRUE(spellOptionUsed(uses, 1)) << "placed in the first box";
    EXPECT_TRUE(spellOptionUsed(uses, 2));
    EXPECT_FALSE(spellOptionUsed(uses, 3)) << "unreadable entry";
    EXPECT_FALSE(spellOptionUsed(uses, 4)) << "no entry";
    EXPECT_FALSE(spellOptionUsed(uses, -1));

    const QColor fallback(0xFF666666);
    EXPECT_EQ(spellSymbolColor(QStringLiteral("#E53935"), fallback), QColor(0xFFE53935));
    EXPECT_EQ(spellSymbolColor(std::nullopt, fallback), fallback);
    EXPECT_EQ(spellSymbolColor(QStringLiteral("zz"), fallback), fallback);
    EXPECT_EQ(spellSymbolColor(QStringLiteral("#42A5F5"), fallback), QColor(0xFF1E88E5));
}

TEST(SpellTip, ShowsForTwelveHundredMillisecondsAndIgnoresTapsMeanwhile)
{
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    SpellTipState tip;
    EXPECT_FALSE(tip.tap(QString())) << "no word, no tip";
    EXPECT_FALSE(tip.showing());

    EXPECT_TRUE(tip.tap(QStringLiteral("apple")));
    EXPECT_TRUE(tip.showing());
    clock.advance(std::chrono::milliseconds(700));
    EXPECT_FALSE(tip.tap(QStringLiteral("apple"))) << "second tap while it shows";
    clock.advance(std::chrono::milliseconds(499));
    EXPECT_TRUE(tip.showing());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(tip.showing()) << "1200 ms after the first tap";
    EXPECT_TRUE(tip.tap(QStringLiteral("apple")));
}

TEST(SpellTip, TheTimerStopsWithTheBar)
{
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    {
        SpellTipState tip;
        tip.tap(QStringLiteral("apple"));
        EXPECT_EQ(clock.pendingTimers(), 1);
    }
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
} // namespace movra::features::wordbook

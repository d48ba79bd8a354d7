/*
 * Checks the rules behind the spelling views without a window. Tables of inputs cover tip opacity,
 * centred wrapping, box looks, option use and symbol colours. The last two tests drive the tip's
 * state with a fake clock that is installed before the tip is made, so time moves when the test
 * advances it.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/centred_wrap.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/spell_rules.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/spell_tip_state.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_text_metrics.h"

#include "platform/async/clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

TEST(TipBubbleFade, InHoldOut)
{
    // The bubble fades in over 120 ms, holds until 1080 and fades out by 1200. At 1140 ms, (1200 -
    // 1140) / 120 gives 0.5. Times before 0 or past the end give 0.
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

TEST(CentredWrap, RowsBreakAtTheWidthAndAreCentred)
{
    const CentredWrapLayout layout = centredWrap({{40, 20}, {40, 20}, {40, 30}, {100, 10}}, 100, 10, 5);
    ASSERT_EQ(layout.positions.size(), 4);
    // Row 1: two items (90 wide) centred in 100; row 2 the third (the fourth
    // would pass the width); row 3 the fourth.
    EXPECT_EQ(layout.positions[0], QPointF(5, 0));
    // The row is 40 + 10 + 40 = 90 wide, so it starts at 5 and the second item at 5 + 40 + 10 =
    // 55.
    EXPECT_EQ(layout.positions[1], QPointF(55, 0));
    // Row 2 starts below the first row's height of 20 plus the gap of 5. Its single item is
    // centred at (100 - 40) / 2 = 30.
    EXPECT_EQ(layout.positions[2], QPointF(30, 25));
    // The tallest item sets the row height: 25 + 30 + 5 = 60. The total height is then 60 + 10 =
    // 70.
    EXPECT_EQ(layout.positions[3], QPointF(0, 60));
    EXPECT_EQ(layout.size, QSizeF(100, 70));
    EXPECT_TRUE(centredWrap({}, 100, 10, 5).positions.isEmpty());
}

TEST(SpellBoxLook, ResultThenFilledThenCurrentThenEmpty)
{
    const struct
    {
        // Result 1 or 2 decides the look whatever the other flags say. Other values, here -1, 0
        // and 3, leave it to filled first and then current.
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
    // The list is indexed by option and holds the box the option was placed in, with -1 for
    // unused. Option 1 holds box 0, so zero must count as used.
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
    // Locals are destroyed in reverse order, so the tip goes before the scoped clock and the clock
    // it was using.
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
    // 700 + 499 is 1199 ms, one short of the end. Had the second tap restarted the time, the tip
    // would still show at 1200.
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
        // The inner block destroys the tip while the clock is still alive to be asked. A timer
        // left pending would outlive its owner.
        SpellTipState tip;
        tip.tap(QStringLiteral("apple"));
        EXPECT_EQ(clock.pendingTimers(), 1);
    }
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
} // namespace movra::features::wordbook

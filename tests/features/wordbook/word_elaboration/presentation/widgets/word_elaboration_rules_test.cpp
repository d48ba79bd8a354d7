// The word detail page's pure rules: stars, ratio labels and bars, affix
// lines, the section the tab bar shows and where a tab tap scrolls; and the
// tab controller that follows a count.

#include "features/wordbook/word_elaboration/presentation/providers/elaboration_tab_sync.h"
#include "shared/widgets/content_scroll_animation.h"
#include "features/wordbook/word_elaboration/presentation/widgets/word_elaboration_section_scroll.h"
#include "features/wordbook/word_elaboration/presentation/widgets/word_elaboration_view_rules.h"

#include "platform/async/clock.h"

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace movra::features::wordbook;
using namespace movra::features::wordbook::word_elaboration;

// The score 2.5 is the telling case: half away from zero gives 3, where rounding half to even
// would give 2. Results stay within 0 to 5, so -1.5 gives 0 and 7.2 gives 5; a missing score and
// NaN both give 0.
TEST(WordElaborationRules, StarsRoundHalfAwayFromZeroWithinFive)
{
    const std::vector<std::pair<std::optional<double>, int>> cases{
        {3.49, 3}, {3.5, 4}, {2.5, 3}, {0.0, 0}, {-1.5, 0}, {5.0, 5}, {7.2, 5}, {std::nullopt, 0}, {NAN, 0}};
    // A missing score is printed as -999 in a failure message.
    for (const auto &[score, stars] : cases)
        EXPECT_EQ(examFilledStars(score), stars) << (score ? *score : -999);
}

// The label and the bar treat the same ratio differently. 37.9 is cut to "37%" while the bar keeps
// 0.379; 120 is still labelled "120%" while the bar stops at 1.0. A ratio of -0.5 is cut to "0%"
// without a minus sign.
TEST(WordElaborationRules, RatioLabelTruncatesAndBarUsesTheExactClampedRatio)
{
    struct Case
    {
        // In percent, whereas `fraction` runs from 0 to 1.
        std::optional<double> ratio;
        const char *label;
        double fraction;
    };
    const std::vector<Case> cases{{37.9, "37%", 0.379}, {100.0, "100%", 1.0}, {120.0, "120%", 1.0},
                                  {-5.0, "-5%", 0.0},   {-0.5, "0%", 0.0},    {std::nullopt, "0%", 0.0}};
    for (const auto &c : cases) {
        EXPECT_EQ(examRatioLabel(c.ratio), QString::fromUtf8(c.label));
        EXPECT_DOUBLE_EQ(examRatioFraction(c.ratio), c.fraction);
    }
}

TEST(WordElaborationRules, AffixLinesKeepTheirOrderAndSkipEmptyParts)
{
    EXPECT_TRUE(affixLines(std::nullopt).isEmpty());
    EXPECT_TRUE(affixLines(WordAffixBean{}).isEmpty());
    // The empty suffix must leave no line behind, not even its label. The story stands first and
    // without a label, then prefix and root with theirs.
    const WordAffixBean affix{.wordStory = QStringLiteral("story"), .wordSuffix = QString(),
                              .wordPrefix = QStringLiteral("ap-"), .wordRoot = QStringLiteral("ple")};
    EXPECT_EQ(affixLines(affix),
              (QStringList{QStringLiteral("story"), QStringLiteral("前缀: ap-"), QStringLiteral("词根: ple")}));
}

// Each position is a section index with its top and bottom edge as fractions of the viewport,
// where 0 is the upper edge and 1 the lower.
TEST(WordElaborationRules, SectionAtTopIsTheFirstWhoseBottomIsBelowTheThreshold)
{
    // A viewport of 440 px: the threshold is 0.1.
    struct Case
    {
        const char *name;
        std::vector<SectionItemPosition> positions;
        std::optional<int> top;
    };
    // 44 px of 440 is 0.1, and the bottom edge must be strictly greater: 0.1 is passed over,
    // 0.1001 (44.044 px) counts. In the unordered case sections 2 and 3 both qualify and 2 wins,
    // though it is listed later.
    const std::vector<Case> cases{
        {"first visible", {{0, -0.5, 0.5}, {1, 0.55, 1.3}}, 0},
        {"bottom exactly at 44 px does not count", {{0, -0.5, 0.1}, {1, 0.15, 0.9}}, 1},
        {"bottom just below 44 px counts", {{0, -0.5, 0.1001}, {1, 0.15, 0.9}}, 0},
        {"leading edge exactly 1 does not count", {{2, 1.0, 1.5}}, std::nullopt},
        {"unordered positions", {{3, 0.4, 0.9}, {2, -0.2, 0.35}}, 2},
        {"index beyond the tabs", {{5, 0.0, 0.5}}, std::nullopt},
        {"nothing visible", {}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sectionAtTop(c.positions, 440, 4), c.top) << c.name;
    // A viewport without height gives no section, since no threshold can be expressed as a
    // fraction of 0.
    EXPECT_EQ(sectionAtTop({{0, 0, 0.5}}, 0, 4), std::nullopt);
}

// The result is the fraction of the viewport at which the target's top edge should come to rest;
// no value means that no scroll is needed or possible.
TEST(WordElaborationRules, ScrollAlignmentStopsAtTheListsEnd)
{
    // A viewport of 400 px with a bottom inset of 20 px: pad 0.05.
    struct Case
    {
        const char *name;
        std::vector<SectionItemPosition> positions;
        int index;
        std::optional<double> alignment;
    };
    // In the case near the end, the last section's bottom is at 1.25 and may rise to 1 - 0.05 =
    // 0.95, so the list can move by 0.30. The target at 0.45 therefore stops at 0.45 - 0.30 = 0.15
    // and not at 0. A top edge of 0.0005 already counts as being at the top.
    const std::vector<Case> cases{
        {"target already at the top", {{0, 0.0005, 0.6}, {1, 0.65, 1.4}}, 0, std::nullopt},
        {"end visible, target inside", {{2, -0.3, 0.2}, {3, 0.25, 0.9}}, 3, std::nullopt},
        {"target below, end far away", {{0, -0.1, 0.5}, {1, 0.55, 1.6}}, 1, 0.0},
        {"near the end: stops where the end allows", {{1, -0.2, 0.4}, {2, 0.45, 0.9}, {3, 0.95, 1.25}}, 2, 0.15},
        {"target not built: from the top", {{0, -0.2, 0.5}}, 3, 0.0},
        {"index out of range", {{0, 0, 1}}, 4, std::nullopt},
        {"negative index", {{0, 0, 1}}, -1, std::nullopt},
    };
    for (const auto &c : cases) {
        // Both sides must agree on whether there is a value before the numbers are compared; 4 is
        // the number of sections, so index 4 is the first one out of range.
        const auto alignment = sectionScrollAlignment(c.positions, c.index, 4, 400, 20);
        ASSERT_EQ(alignment.has_value(), c.alignment.has_value()) << c.name;
        if (alignment) {
            EXPECT_NEAR(*alignment, *c.alignment, 1e-9) << c.name;
        }
    }
}

// A count of 0 does not discard a controller: going 3, 0, 3 returns the same one with index 2
// still selected. Only the change to 4 makes a new one, starting at 0.
TEST(WordElaborationRules, TabSyncReplacesTheControllerOnlyForANewCount)
{
    ElaborationTabSync sync;
    sync.setCount(0);
    EXPECT_EQ(sync.controller(), nullptr);
    sync.setCount(3);
    // QPointer turns null when the object is deleted, which is how the later check can tell that
    // the old controller is still alive.
    QPointer<movra::shared::TabController> first = sync.controller();
    ASSERT_TRUE(first);
    first->select(2);
    sync.setCount(0);
    sync.setCount(3);
    EXPECT_EQ(sync.controller(), first.data());
    EXPECT_EQ(sync.controller()->index(), 2);
    sync.setCount(4);
    ASSERT_NE(sync.controller(), first.data());
    EXPECT_EQ(sync.controller()->index(), 0);
    EXPECT_TRUE(first) << "the old controller lives until the event loop is back";
    // Following the list moves the index without animation, unlike a selection the user sees
    // slide.
    sync.syncIndex(3);
    EXPECT_EQ(sync.controller()->index(), 3);
    EXPECT_FALSE(sync.controller()->animated());
}

TEST(WordElaborationRules, ScrollAnimationArrivesOnTheClockAndANewRunEndsTheOld)
{
    movra::platform::FakeClock clock;
    movra::platform::ScopedClock scoped(clock);
    // A plain object with a contentY property is enough, as the test reads and writes the position
    // by property name.
    QObject flickable;
    flickable.setProperty("contentY", 0.0);
    std::vector<std::pair<int, bool>> ends;
    movra::shared::ContentScrollAnimation animation;
    animation.start(&flickable, 300, [&](bool finished) { ends.push_back({1, finished}); });
    clock.advance(std::chrono::milliseconds(100));
    const double midway = flickable.property("contentY").toDouble();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);
    // The old run's callback gets false at once, inside start, before any time passes. The new run
    // goes on from the current position to 600.
    animation.start(&flickable, 600, [&](bool finished) { ends.push_back({2, finished}); });
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{1, false}}));
    // 400 ms is enough for the second run to finish. The position must be exactly 600, and the
    // first callback must not have been called a second time.
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_DOUBLE_EQ(flickable.property("contentY").toDouble(), 600);
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
    EXPECT_FALSE(animation.running());
}

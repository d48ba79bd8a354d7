/*
 * Checks the text form of exercise durations and the index rules of tab controllers, above all
 * which index changes reach the listener.
 */
#include "shared/utils/exercise_duration.h"
#include "shared/utils/tab_index_controller.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

TEST(FormatExerciseDuration, MinutesUnderAnHourThenHours)
{
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. Hours appear from 3600 on and may need
    // three digits; a negative duration reads as zero.
    const std::pair<qint64, const char *> cases[] = {
        {0, "00:00"},       {59, "00:59"},       {307, "05:07"},       {3599, "59:59"},
        {3600, "01:00:00"}, {3723, "01:02:03"}, {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(formatExerciseDuration(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(TabIndex, ClampsAndSyncsWithoutTellingTheListener)
{
    const struct
    {
        // Valid indexes run from 0 to length - 1, and no tabs at all also gives 0.
        int length, index, expected;
    } clamps[] = {{0, 5, 0}, {1, 5, 0}, {3, 5, 2}, {3, -1, 0}, {3, 1, 1}};
    for (const auto &c : clamps)
        EXPECT_EQ(clampTabIndex(c.length, c.index), c.expected) << c.length << ", " << c.index;

    std::vector<int> heard;
    // Index 9 is clamped to 3, the last of four tabs, without a call to the listener.
    auto controller = replaceTabController(4, nullptr, 9, [&](int index) { heard.push_back(index); });
    EXPECT_EQ(controller->index(), 3);

    syncTabIndex(*controller, 1);
    EXPECT_EQ(controller->index(), 1);
    controller->select(1); // no change, nothing heard
    controller->select(2);
    EXPECT_EQ(heard, std::vector<int>{2});

    controller = replaceTabController(2, std::move(controller), 1);
    EXPECT_EQ(controller->length(), 2);
    EXPECT_EQ(controller->index(), 1);
}

} // namespace
} // namespace movra::shared

// The reading settings sheet's rules: the interval's bounds, the checked
// size and sleep options, clearing the sleep time, and what every tap
// hands on.

#include "features/sentence/reading/presentation/reading_setting_sheet_model.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::reading {
namespace {

// Collects what the sheets hand on, in order and across all sheets opened from one fixture. The
// callback keeps a pointer to the fixture, so the fixture has to outlive its sheets.
struct SheetFixture
{
    std::vector<ReadingSettingData> handed;
    ReadingSettingSheetModel open(const ReadingSettingData &settings, bool isCourse = true)
    {
        return ReadingSettingSheetModel(settings, isCourse,
                                        [this](const ReadingSettingData &data) { handed.push_back(data); });
    }
};

TEST(ReadingSettingSheetModelTest, OptionsAndTheirCheckedOne)
{
    QStringList labels;
    for (const auto &option : ReadingSettingSheetModel::sleepOptions())
        labels << option.label;
    EXPECT_EQ(labels, QStringList({"2h", "1.5h", "1h", "0.5h"}));

    struct Case
    {
        const char *name;
        double wordSize;
        const char *time;
        int size;
        int sleep;
    };
    // Sizes 30, 25 and 20 sit at indexes 0, 1 and 2, and a size in between gives -1. The sleep
    // option is matched by its text, so "2.0" finds nothing although "2" is the first option.
    const std::vector<Case> cases = {
        {"defaults", 20.0, "", 2, -1},
        {"an odd size checks nothing", 22.0, "1", -1, 2},
        {"2.0 is not 2", 30.0, "2.0", 0, -1},
        {"half an hour", 25.0, "0.5", 1, 3},
    };
    SheetFixture fixture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto sheet = fixture.open(
            ReadingSettingData{}.copyWith({.wordSize = c.wordSize, .time = QString::fromLatin1(c.time)}));
        EXPECT_EQ(sheet.checkedSize(), c.size);
        EXPECT_EQ(sheet.checkedSleep(), c.sleep);
    }
    EXPECT_FALSE(fixture.open({}, false).showsInterval());
}

TEST(ReadingSettingSheetModelTest, TheIntervalStaysWithinItsBounds)
{
    SheetFixture fixture;
    // 60 is the upper bound. The refused increase must not call the handler either, so the first
    // entry handed on is the 59 from the decrease.
    auto top = fixture.open(ReadingSettingData{}.copyWith({.interval = 60}));
    EXPECT_FALSE(top.canIncrease());
    top.increase();
    EXPECT_EQ(top.interval(), 60);
    EXPECT_TRUE(fixture.handed.empty()) << "a disabled button ignores its tap";
    top.decrease();
    EXPECT_EQ(fixture.handed.back().interval, 59);

    // Default settings start at the lower bound, 0. The count stays at the one entry left by the
    // first sheet until the increase succeeds.
    auto bottom = fixture.open({});
    bottom.decrease();
    EXPECT_EQ(bottom.interval(), 0);
    EXPECT_EQ(fixture.handed.size(), 1u);
    bottom.increase();
    EXPECT_EQ(fixture.handed.back().interval, 1);
}

TEST(ReadingSettingSheetModelTest, EveryTapHandsOnTheWorkingValues)
{
    SheetFixture fixture;
    auto sheet = fixture.open(ReadingSettingData{.wordSize = 22.0,
                                                 .time = QString(),
                                                 .interval = 4,
                                                 .coverIndex = 3,
                                                 .speed = 1.5,
                                                 .loopSelectId = 5});
    // Index 2 is the "1h" option, handed on as "1". Tapping it again while checked hands on an
    // empty time.
    sheet.tapSleep(2);
    EXPECT_EQ(fixture.handed.back().time, QStringLiteral("1"));
    sheet.tapSleep(2);
    EXPECT_EQ(fixture.handed.back().time, QString()) << "the checked option clears the timer";
    sheet.tapSize(1);
    EXPECT_EQ(sheet.checkedSize(), 1);
    ASSERT_EQ(fixture.handed.size(), 3u);
    // The sheet was opened with cover 3, speed 1.5 and loop 5. They are left out here because the
    // sheet hands on only its own three values: size, time and interval.
    const ReadingSettingData expected{.wordSize = 25.0, .time = QString(), .interval = 4};
    EXPECT_EQ(fixture.handed.back(), expected) << "the players' fields go at their defaults";
}

} // namespace
} // namespace movra::features::sentence::reading

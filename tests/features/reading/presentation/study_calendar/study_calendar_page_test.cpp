/*
 * Checks two plain functions behind the study calendar page without building a view: the line that
 * joins a word's meanings, and the map that the views read from a state.
 */
#include "features/reading/presentation/study_calendar/study_calendar_page.h"

#include <gtest/gtest.h>

namespace movra::features::reading::study_calendar {
namespace {

CalendarUserStudyBean wordWith(std::optional<QStringList> meanings)
{
    CalendarUserStudyBean word;
    word.wordName = QStringLiteral("light");
    word.wordTranslateList = std::move(meanings);
    return word;
}

TEST(StudyCalendarPageTest, AWordShowsAtMostThreeMeanings)
{
    // The first row drops its fourth meaning. An empty list and an absent one both give a single
    // space, not an empty line.
    const struct
    {
        std::optional<QStringList> meanings;
        const char *line;
    } cases[] = {
        {QStringList{"n. 光", "adj. 轻的", "v. 点燃", "adj. 明亮的"}, "n. 光 adj. 轻的 v. 点燃"},
        {QStringList{"n. 光"}, "n. 光"},
        {QStringList{}, " "},
        {std::nullopt, " "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(calendarMeaningLine(wordWith(c.meanings)), QString::fromUtf8(c.line));
    }
}

TEST(StudyCalendarPageTest, TheViewsReadCountsOfZeroWithoutADay)
{
    // The state has a selected day and a mark but no day record, so the counts and words must fall
    // back to zero and empty.
    StudyCalendarState state;
    state.year = 2025;
    state.month = 3;
    state.selectedDay = QStringLiteral("2025-03-05");
    CalendarMonthStudyBean mark;
    mark.date = QStringLiteral("2025-03-05");
    state.monthStudyList = {mark};
    const QVariantMap shown = studyCalendarStateVariant(state);
    EXPECT_EQ(shown.value(QStringLiteral("studyNum")).toInt(), 0);
    EXPECT_EQ(shown.value(QStringLiteral("reviewNum")).toInt(), 0);
    EXPECT_TRUE(shown.value(QStringLiteral("words")).toList().isEmpty());
    const QVariantMap info = shown.value(QStringLiteral("infoMap")).toMap();
    // Looking up an absent key would also give an empty string, so the key is asserted before its
    // value is compared.
    ASSERT_TRUE(info.contains(QStringLiteral("2025-03-05")));
    EXPECT_EQ(info.value(QStringLiteral("2025-03-05")).toString(), QString());
}

} // namespace
} // namespace movra::features::reading::study_calendar

/*
 * Tests the study calendar in two layers: the date helpers and state as plain functions and
 * values, then the controller in a container with the scripted repository. The controller tests
 * run in a fixed time zone on a fake clock, so "today" is known and overlapping requests finish in
 * a chosen order. They build a member first, then change its day, month or tab and read the state,
 * often before the answer has come. The repository's log shows which requests went out.
 */
#include "features/reading/presentation/study_calendar/study_calendar_controller.h"

#include "tests/features/reading/presentation/study_calendar/calendar_reading_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/scoped_time_zone.h"

#include "platform/async/clock.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace movra::features::reading::study_calendar {
namespace {

using calendar_test::CalendarReadingRepository;
using namespace std::chrono_literals;
using test::await;

// The texts end in Z, so the result doesn't depend on the time zone the fixture sets.
qint64 utcMs(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// The defaults make a complete plan record; a test of a missing id passes an empty QString for it.
router::StudyCalendarParams planParams(QString yearMonth, QString day, QString bookId = QStringLiteral("12"),
                                       QString bookType = QStringLiteral("2"))
{
    router::StudyCalendarParams params;
    params.type = StudyCalendarType::plan;
    params.dataTimeYearMonth = std::move(yearMonth);
    params.day = std::move(day);
    params.bookId = std::move(bookId);
    params.bookType = std::move(bookType);
    return params;
}

// The fallbacks work part by part. Text that can't be read as a year and month gives today's 2026
// and 7, still with the record's day. Month 13 keeps the year 2025 and takes only the month from
// today. An empty day selects today's full date, 2026-07-09, even though the month shown is March
// 2025.
TEST(StudyCalendarDatesTest, TheStartMonthAndDayOfARecord)
{
    // Today is 2026-07-09.
    const struct
    {
        const char *name;
        router::StudyCalendarParams params;
        StudyCalendarStart start;
    } cases[] = {
        {"calendar mode", router::StudyCalendarParams{}, {2026, 7, "2026-07-09"}},
        {"2025-3 with day 5", planParams("2025-3", "5"), {2025, 3, "2025-03-05"}},
        {"202503 with day 5", planParams("202503", "5"), {2025, 3, "2025-03-05"}},
        {"2025: too short", planParams("2025", "5"), {2026, 7, "2026-07-05"}},
        {"abc-xy", planParams("abc-xy", "5"), {2026, 7, "2026-07-05"}},
        {"an empty day", planParams("2025-03", ""), {2025, 3, "2026-07-09"}},
        {"a day of two digits", planParams("2025-11", "21"), {2025, 11, "2025-11-21"}},
        {"month 13", planParams("2025-13", "1"), {2025, 7, "2025-07-01"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(studyCalendarStartOf(c.params, 2026, 7, 9), c.start);
    }
}

// A study day is the date as yyMMdd in a number: 2025-03-05 gives 250305. Dashes are optional but
// the zero padding is not, and 0000-00-00 is refused although its shape fits. The error keeps the
// refused text in source(), apart from the fixed message.
TEST(StudyCalendarDatesTest, StudyDaysOfDateTexts)
{
    EXPECT_EQ(studyDayOf(QStringLiteral("2025-03-05")), 250305);
    EXPECT_EQ(studyDayOf(QStringLiteral("20251231")), 251231);
    for (const char *bad : {"abc", "", "2025-3-5", "0000-00-00", "2025-0x-05"}) {
        SCOPED_TRACE(bad);
        try {
            studyDayOf(QString::fromLatin1(bad));
            ADD_FAILURE() << "read";
        } catch (const StudyDayFormatError &error) {
            EXPECT_STREQ(error.what(), kInvalidStudyDay);
            EXPECT_EQ(error.source(), QString::fromLatin1(bad));
        }
    }
}

TEST(StudyCalendarDatesTest, TheStateDerivesItsWordsAndInfoMap)
{
    StudyCalendarState state;
    EXPECT_TRUE(state.currentWordList().empty());
    state.studyData = CalendarReadingRepository::dayOf(250305);
    EXPECT_EQ(state.currentWordList().size(), 1u);
    state.tabIndex = 1; // no review list
    EXPECT_TRUE(state.currentWordList().empty());

    const auto mark = [](std::optional<QString> date, std::optional<QString> info) {
        CalendarMonthStudyBean bean;
        bean.date = std::move(date);
        bean.info = std::move(info);
        return bean;
    };
    // Marks with a null or empty date are left out, a null info becomes an empty string, and of
    // two marks for one date the later wins: "d" replaces "a" for 5 March. Five marks thus give
    // two entries.
    state.monthStudyList = {mark(QStringLiteral("2025-03-05"), QStringLiteral("a")), mark(std::nullopt, QStringLiteral("b")),
                            mark(QString(), QStringLiteral("c")), mark(QStringLiteral("2025-03-06"), std::nullopt),
                            mark(QStringLiteral("2025-03-05"), QStringLiteral("d"))};
    const QMap<QString, QString> expected{{QStringLiteral("2025-03-05"), QStringLiteral("d")},
                                          {QStringLiteral("2025-03-06"), QString()}};
    EXPECT_EQ(state.studyInfoMap(), expected);
}

// Holds one container and one repository per test. The clock is declared before its scoped
// installation, and both before the container, so they are still in place when the container is
// torn down.
class StudyCalendarControllerTest : public ::testing::Test
{
protected:
    StudyCalendarControllerTest()
    {
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {readingRepositoryProvider.overrideWithValue(std::shared_ptr<ReadingRepository>(repository))}});
    }
    // Subscriptions go before the container they listen to.
    ~StudyCalendarControllerTest() override
    {
        subscriptions.clear();
        container.reset();
    }

    // Builds the member and keeps it listened, as its page does.
    StudyCalendarState built(const router::StudyCalendarParams &params)
    {
        // Stored until the fixture ends, so the member has a listener through the whole test and
        // not just during the build.
        subscriptions.push_back(container->listen(studyCalendarControllerProvider(params),
                                                  [](const platform::AsyncValue<StudyCalendarState> &) {}));
        return await(container->readFuture(studyCalendarControllerProvider(params)));
    }
    StudyCalendarController &controller(const router::StudyCalendarParams &params)
    {
        return container->read(studyCalendarControllerProvider(params).notifier());
    }
    // Reads without waiting, which lets a test look at the state in the middle of a load. The
    // member must have been built before.
    StudyCalendarState shown(const router::StudyCalendarParams &params)
    {
        return container->read(studyCalendarControllerProvider(params)).value();
    }
    // Gives an empty string both for no words and for a word without a name.
    static QString firstWord(const StudyCalendarState &state)
    {
        const auto words = state.currentWordList();
        return words.empty() ? QString() : words.front().wordName.value_or(QString());
    }

    // China's time: UTC+8, no summer time.
    test::ScopedTimeZone zone{"Asia/Shanghai"};
    // Noon in China, so the local and the UTC date are both 5 March unless a test moves the clock.
    platform::FakeClock clock{utcMs("2025-03-05T04:00:00Z")};
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<CalendarReadingRepository> repository = std::make_shared<CalendarReadingRepository>();
    std::unique_ptr<platform::Container> container;
    std::vector<platform::Subscription<platform::AsyncValue<StudyCalendarState>>> subscriptions;
};

// The month request goes out before the day request in both modes, and only plan bodies carry the
// book's id and type. Day "9" of 2024-12 is sent as 241209. The log is compared whole, so it also
// shows that building the plan member sent nothing more for the calendar one.
TEST_F(StudyCalendarControllerTest, TheBuildSendsTheBodiesOfItsMode)
{
    const router::StudyCalendarParams calendar;
    const StudyCalendarState state = built(calendar);
    EXPECT_EQ(state.year, 2025);
    EXPECT_EQ(state.month, 3);
    EXPECT_EQ(state.selectedDay, QStringLiteral("2025-03-05"));
    EXPECT_EQ(state.monthStudyList.size(), 1u);
    EXPECT_EQ(firstWord(state), QStringLiteral("w250305"));
    EXPECT_FALSE(state.dayLoading);

    const router::StudyCalendarParams plan = planParams("2024-12", "9");
    built(plan);
    EXPECT_EQ(repository->calls,
              (std::vector<std::string>{
                  R"(userCalendarLearn/getCalendarMonthStudyList {"year":2025,"month":3})",
                  R"(userCalendarLearn/getUserCalendarStudyList {"studyDay":250305})",
                  R"(userBookPlanUnit/getCalendarMonthStudyList {"year":2024,"month":12,"bookId":"12","bookType":"2"})",
                  R"(userBookPlanUnit/getUserCalendarStudyList {"studyDay":241209,"bookId":"12","bookType":"2"})",
              }));
}

// The fixture's clock starts at 04:00 UTC on the 5th, so the advance is negative, eleven hours
// back, and must come before the build that reads today. A date taken in UTC would send 250304.
TEST_F(StudyCalendarControllerTest, TodayIsTheLocalDateEarlyInTheMorning)
{
    // 01:00 on 5 March in China is still 4 March in UTC.
    clock.advance(std::chrono::milliseconds(utcMs("2025-03-04T17:00:00Z") - clock.epochMs()));
    const StudyCalendarState state = built(router::StudyCalendarParams{});
    EXPECT_EQ(state.selectedDay, QStringLiteral("2025-03-05"));
    EXPECT_EQ(repository->calls.back(), R"(userCalendarLearn/getUserCalendarStudyList {"studyDay":250305})");
    EXPECT_EQ(studyCalendarDateTextAt(clock.epochMs()), QStringLiteral("2025-03-05"));
}

// A missing book id or type is refused before any request, so the log stays empty. A bad day is
// found later: the month request, which the build sends first, is already logged when the day text
// fails to convert.
TEST_F(StudyCalendarControllerTest, ABadRecordFailsTheBuild)
{
    const struct
    {
        const char *name;
        router::StudyCalendarParams params;
        const char *message;
        int calls;
    } cases[] = {
        {"no bookId", planParams("2025-03", "5", QString()), "计划日历缺少必传参数：bookId", 0},
        {"no bookType", planParams("2025-03", "5", QStringLiteral("12"), QString()), "计划日历缺少必传参数：bookType", 0},
        {"a day that is no number", planParams("2025-03", "x"), "无效的学习日期", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one repository, so the log is emptied to count each case alone.
        repository->calls.clear();
        try {
            built(c.params);
            ADD_FAILURE() << "built";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(repository->calls.size(), std::size_t(c.calls));
    }
}

// The later choice answers first, at 50 ms, and the earlier one at 100 ms. When the earlier answer
// arrives, its day is no longer the newest, so it is dropped and the words stay w250307.
TEST_F(StudyCalendarControllerTest, OnlyTheNewestDayIsApplied)
{
    const router::StudyCalendarParams params;
    built(params);
    repository->dayHolds[250306] = 100ms;
    repository->dayHolds[250307] = 50ms;
    auto first = controller(params).changeDay(QStringLiteral("2025-03-06"));
    // The selection moves and dayLoading turns on as soon as changeDay is called, before an answer
    // exists.
    EXPECT_EQ(shown(params).selectedDay, QStringLiteral("2025-03-06"));
    EXPECT_TRUE(shown(params).dayLoading);
    auto second = controller(params).changeDay(QStringLiteral("2025-03-07"));
    clock.advance(50ms);
    await(std::move(second));
    EXPECT_EQ(firstWord(shown(params)), QStringLiteral("w250307"));
    EXPECT_FALSE(shown(params).dayLoading);
    clock.advance(50ms);
    await(std::move(first));
    EXPECT_EQ(shown(params).selectedDay, QStringLiteral("2025-03-07"));
    EXPECT_EQ(firstWord(shown(params)), QStringLiteral("w250307"));
}

TEST_F(StudyCalendarControllerTest, AFailedDaySelectsThePreviousDayWithItsWords)
{
    const router::StudyCalendarParams params;
    built(params);
    repository->dayFailures[250306] = std::make_exception_ptr(std::runtime_error("refused"));
    // The error still reaches the caller; the state has gone back to the last day that loaded,
    // with its words.
    EXPECT_THROW(await(controller(params).changeDay(QStringLiteral("2025-03-06"))), std::runtime_error);
    EXPECT_EQ(shown(params).selectedDay, QStringLiteral("2025-03-05"));
    EXPECT_EQ(firstWord(shown(params)), QStringLiteral("w250305"));
    EXPECT_FALSE(shown(params).dayLoading);

    // A superseded failure changes nothing.
    repository->dayHolds[250306] = 50ms;
    // The failure set above is still in the table, so this call waits 50 ms and then throws. By
    // then 7 March is loaded, and the rollback must not replace it.
    auto failing = controller(params).changeDay(QStringLiteral("2025-03-06"));
    await(controller(params).changeDay(QStringLiteral("2025-03-07")));
    clock.advance(50ms);
    EXPECT_THROW(await(std::move(failing)), std::runtime_error);
    EXPECT_EQ(shown(params).selectedDay, QStringLiteral("2025-03-07"));
    EXPECT_FALSE(shown(params).dayLoading);
}

// December 2025 plus one is January 2026. In plan mode the move also requests the selected day
// again, still 251209, since changing the month leaves the selection alone. In calendar mode March
// 2025 minus three is December 2024, with no day request.
TEST_F(StudyCalendarControllerTest, MonthsCarryOverTheYearAndPlanModeReloadsTheDay)
{
    const router::StudyCalendarParams plan = planParams("2025-12", "9");
    built(plan);
    const int dayCalls = repository->count("userBookPlanUnit/getUserCalendarStudyList");
    await(controller(plan).shiftMonth(1));
    StudyCalendarState state = shown(plan);
    EXPECT_EQ(state.year, 2026);
    EXPECT_EQ(state.month, 1);
    EXPECT_EQ(state.monthStudyList.front().date, QStringLiteral("2026-01-01"));
    EXPECT_EQ(state.selectedDay, QStringLiteral("2025-12-09"));
    EXPECT_EQ(repository->count("userBookPlanUnit/getUserCalendarStudyList"), dayCalls + 1);
    EXPECT_EQ(repository->calls.back(),
              R"(userBookPlanUnit/getUserCalendarStudyList {"studyDay":251209,"bookId":"12","bookType":"2"})");

    await(controller(plan).shiftMonth(-1));
    EXPECT_EQ(shown(plan).year, 2025);
    EXPECT_EQ(shown(plan).month, 12);

    // Calendar mode loads no day.
    const router::StudyCalendarParams calendar;
    built(calendar);
    const int calendarDays = repository->count("userCalendarLearn/getUserCalendarStudyList");
    await(controller(calendar).shiftMonth(-3));
    EXPECT_EQ(shown(calendar).year, 2024);
    EXPECT_EQ(shown(calendar).month, 12);
    EXPECT_EQ(repository->count("userCalendarLearn/getUserCalendarStudyList"), calendarDays);
}

// The month answers at 20 ms while the day is due at 50 ms, so after the first advance the April
// marks are in and dayLoading is still on. Thirty more milliseconds bring the day's words.
TEST_F(StudyCalendarControllerTest, MonthAndDayLoadsDoNotCancelEachOther)
{
    const router::StudyCalendarParams params;
    built(params);
    repository->dayHolds[250310] = 50ms;
    repository->monthHolds[202504] = 20ms;
    auto day = controller(params).changeDay(QStringLiteral("2025-03-10"));
    auto month = controller(params).shiftMonth(1);
    clock.advance(20ms);
    await(std::move(month));
    EXPECT_EQ(shown(params).month, 4);
    EXPECT_EQ(shown(params).monthStudyList.front().date, QStringLiteral("2025-04-01"));
    EXPECT_TRUE(shown(params).dayLoading);
    clock.advance(30ms);
    await(std::move(day));
    EXPECT_EQ(firstWord(shown(params)), QStringLiteral("w250310"));
    EXPECT_FALSE(shown(params).dayLoading);

    // A failed month stays shown with the old marks; a newer move wins.
    repository->monthFailures[202505] = std::make_exception_ptr(std::runtime_error("refused"));
    EXPECT_THROW(await(controller(params).shiftMonth(1)), std::runtime_error);
    EXPECT_EQ(shown(params).month, 5);
    EXPECT_EQ(shown(params).monthStudyList.front().date, QStringLiteral("2025-04-01"));
    repository->monthHolds[202506] = 50ms;
    // June is held and July is asked for meanwhile. The second move counts from June, already the
    // shown month, and so reaches 7. June's late answer is then dropped, leaving July's marks.
    auto late = controller(params).shiftMonth(1);
    await(controller(params).shiftMonth(1));
    clock.advance(50ms);
    await(std::move(late));
    EXPECT_EQ(shown(params).month, 7);
    EXPECT_EQ(shown(params).monthStudyList.front().date, QStringLiteral("2025-07-01"));
}

// The scripted day has one learned word and no reviews, so an empty list on tab 1 shows that the
// words follow the tab. The unchanged number of calls shows they come from the day already loaded.
TEST_F(StudyCalendarControllerTest, TabsSwitchWithoutLoading)
{
    const router::StudyCalendarParams params;
    built(params);
    const std::size_t calls = repository->calls.size();
    controller(params).changeTab(1);
    EXPECT_EQ(shown(params).tabIndex, 1);
    EXPECT_TRUE(shown(params).currentWordList().empty());
    EXPECT_EQ(repository->calls.size(), calls);
}

} // namespace
} // namespace movra::features::reading::study_calendar

// The study calendar in the application's router against the in-process
// stand-in, signed in: today's month with its marked days, a day tapped,
// a neighbouring month's day ignored, the arrows, the review tab, a failed
// day (a stand-in rule) and a word opening word learning; plan mode.
// Screenshots at the three window sizes go to the build folder's
// screenshots/ when the platform can draw.

#include "features/reading/presentation/study_calendar/study_calendar_qml.h"

#include "tests/features/reading/presentation/reading_page_window_test.h"

#include "tests/support/arrival.h"

#include "router/sentence_params.h"

#include <QDate>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::reading::study_calendar {
namespace {

using platform::Json;

// Paths by which the recorded request bodies are looked up. kDay also names the call that the
// failing rule applies to.
constexpr const char *kDay = "userCalendarLearn/getUserCalendarStudyList";
constexpr const char *kMonth = "userCalendarLearn/getCalendarMonthStudyList";

class StudyCalendarWindowTest : public reading_test::ReadingPageWindowTest
{
protected:
    void SetUp() override { startSignedIn(registerStudyCalendarQml); }

    // Read anew on each call, so a runUntil predicate that calls it sees the state change between
    // polls.
    QVariantMap shown() { return shownState(QStringLiteral("studyCalendarPage")); }
    QString selectedDay() { return shown().value(QStringLiteral("selectedDay")).toString(); }
    // Keeps the order in which findAll returns the cells. laidOut relies on it when it takes the
    // first and last cell as opposite corners of the grid.
    std::vector<QQuickItem *> cells(const std::function<bool(QQuickItem *)> &keep)
    {
        std::vector<QQuickItem *> found;
        for (QQuickItem *cell : scene.findAll(QStringLiteral("calendarDayCell"))) {
            if (cell->isVisible() && keep(cell))
                found.push_back(cell);
        }
        return found;
    }
    // The click goes to a point in the window, so the cell must already have its final place.
    // Before layout the cells overlap and the click could land on another day.
    void tapItem(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Opens the calendar and waits for its grid and the day's words.
    void open(const router::StudyCalendarParams &params)
    {
        router().go(params.toLocation(router::StudyCalendarParams::path()));
        ASSERT_TRUE(movra::test::runUntil([&] { return !cells([](QQuickItem *) { return true; }).empty(); }, 15'000));
        // The empty map is ruled out first: a missing dayLoading reads as false, which would end
        // this wait before the page had any state.
        ASSERT_TRUE(movra::test::runUntil([&] { return !shown().isEmpty() && !shown().value("dayLoading").toBool(); }));
        ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
        ASSERT_TRUE(movra::test::runUntil([&] { return laidOut(); }));
    }
    // The grid's positioner has placed its cells (in a polish pass).
    bool laidOut()
    {
        const auto all = cells([](QQuickItem *) { return true; });
        // Cells not yet placed share one origin, so neither comparison holds for them. The last
        // cell has to lie both below and to the right of the first, which a half-placed grid with
        // one row or one column does not satisfy.
        return all.size() == 42 && all.back()->mapToScene(QPointF()).y() > all.front()->mapToScene(QPointF()).y()
               && all.back()->mapToScene(QPointF()).x() > all.front()->mapToScene(QPointF()).x();
    }
};

TEST_F(StudyCalendarWindowTest, TodaysMonthOpensAndADayTapShowsItsWords)
{
    // Default params carry no date, so the page has to pick today and its month by itself.
    open(router::StudyCalendarParams{});
    const QDate today = QDate::currentDate();
    EXPECT_EQ(selectedDay(), today.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(bodiesOf(kMonth).back(), (Json{{"year", today.year()}, {"month", today.month()}}));
    const auto todayCells = cells([](QQuickItem *c) { return c->property("isToday").toBool(); });
    ASSERT_EQ(todayCells.size(), 1u);
    EXPECT_EQ(todayCells.front()->property("label").toString(), QStringLiteral("今日"));
    // Counted over the whole grid, neighbouring months' cells included, so a mark that spilled
    // onto one of those would raise the number.
    EXPECT_EQ(cells([](QQuickItem *c) { return c->property("hasEntry").toBool(); }).size(), 5u);
    shoot(QStringLiteral("study-calendar-today"));

    // A marked day of the shown month: its words.
    const auto marked = cells([](QQuickItem *c) { return c->property("day").toInt() == 8 && !c->property("outside").toBool(); });
    // The number 8 alone may match two cells: a 30-day month starting in the first column leaves
    // 12 of the 42 cells over, enough for the next month's 8. The outside flag leaves one.
    ASSERT_EQ(marked.size(), 1u);
    tapItem(marked.front());
    const QString eighth = marked.front()->property("key").toString();
    // The day shown before the tap also has dayLoading false, so the wait needs the new key as
    // well as the finished load.
    ASSERT_TRUE(movra::test::runUntil([&] {
        return selectedDay() == eighth && !shown().value("dayLoading").toBool()
               && !shown().value(QStringLiteral("words")).toList().isEmpty();
    }));
    EXPECT_EQ(shown().value(QStringLiteral("studyNum")).toInt(), 4);
    shoot(QStringLiteral("study-calendar-marked-day"));

    // Day 8 has no review list: the review tab shows the empty picture.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("calendarTabTap"), 1,
                               [&] { return shown().value(QStringLiteral("tabIndex")).toInt() == 1; }));
    // The picture's item may exist while hidden, so finding it is not enough and its visibility is
    // checked too.
    ASSERT_TRUE(movra::test::runUntil([&] {
        QQuickItem *empty = scene.find(QStringLiteral("calendarStudyEmpty"));
        return empty && empty->isVisible();
    }));
    shoot(QStringLiteral("study-calendar-review-empty"));
}

TEST_F(StudyCalendarWindowTest, OutsideDaysTakeNoTapsAndTheArrowsMoveTheMonth)
{
    open(router::StudyCalendarParams{});
    // Opening the page has already asked for a day, so later counts are compared with this
    // starting number and not with zero.
    const std::size_t dayCalls = bodiesOf(kDay).size();
    const auto outside = cells([](QQuickItem *c) { return c->property("outside").toBool(); });
    // A month fills at most 31 of the 42 cells, so at least 11 belong to its neighbours whatever
    // today's date is.
    ASSERT_FALSE(outside.empty());
    // The outside day's tap, then a day of the month's: only the second asks.
    tapItem(outside.front());
    const auto eighth = cells([](QQuickItem *c) { return c->property("day").toInt() == 8 && !c->property("outside").toBool(); });
    ASSERT_EQ(eighth.size(), 1u);
    tapItem(eighth.front());
    const QString key8 = eighth.front()->property("key").toString();
    ASSERT_TRUE(movra::test::runUntil([&] { return selectedDay() == key8 && !shown().value("dayLoading").toBool(); }));
    // A request that is never sent cannot be waited for. The second tap's finished load marks the
    // point by which the first tap's request would have been recorded, and the count has grown by
    // one, not two.
    ASSERT_EQ(bodiesOf(kDay).size(), dayCalls + 1);
    // The day is sent as a number without its century: 2025-03-08 loses its dashes to become
    // 20250308, and mid(2) leaves 250308.
    EXPECT_EQ(bodiesOf(kDay).back(), (Json{{"studyDay", QString(key8).remove(QLatin1Char('-')).mid(2).toLongLong()}}));

    const int month = shown().value(QStringLiteral("month")).toInt();
    const int year = shown().value(QStringLiteral("year")).toInt();
    // Counting from the first of the month keeps the day valid and carries the year over: December
    // 2025 gives January 2026, which is why the year is checked as well.
    const QDate next = QDate(year, month, 1).addMonths(1);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("calendarNextMonth"), 0,
                               [&] { return shown().value(QStringLiteral("month")).toInt() == next.month(); }));
    // The new month may place its cells again, so the grid has to settle before the checks and
    // taps go on.
    ASSERT_TRUE(movra::test::runUntil([&] { return laidOut(); }));
    EXPECT_EQ(shown().value(QStringLiteral("year")).toInt(), next.year());
    // The month is padded to two digits in base 10, so April 2025 reads 2025 / 04.
    EXPECT_EQ(scene.textOf(QStringLiteral("calendarHeaderText")),
              QStringLiteral("%1 / %2").arg(next.year()).arg(next.month(), 2, 10, QLatin1Char('0')));
    // Polled, because the shown month may change before the request for its marks has been
    // recorded.
    ASSERT_TRUE(movra::test::runUntil([&] { return bodiesOf(kMonth).back() == Json{{"year", next.year()}, {"month", next.month()}}; }));
    EXPECT_EQ(selectedDay(), key8) << "the selection stays";
    EXPECT_EQ(bodiesOf(kDay).size(), dayCalls + 1) << "calendar mode loads no day on a month move";
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("calendarPreviousMonth"), 0,
                               [&] { return shown().value(QStringLiteral("month")).toInt() == month; }));
}

TEST_F(StudyCalendarWindowTest, AFailedDayKeepsThePreviousOneAndAWordOpensWordLearning)
{
    open(router::StudyCalendarParams{});
    const auto day21 = cells([](QQuickItem *c) { return c->property("day").toInt() == 21 && !c->property("outside").toBool(); });
    const auto day15 = cells([](QQuickItem *c) { return c->property("day").toInt() == 15 && !c->property("outside").toBool(); });
    ASSERT_EQ(day21.size(), 1u);
    ASSERT_EQ(day15.size(), 1u);
    // Day 21 is loaded first so that the failure has a known day, with known counts, to fall back
    // on.
    tapItem(day21.front());
    const QString key21 = day21.front()->property("key").toString();
    ASSERT_TRUE(movra::test::runUntil([&] { return selectedDay() == key21 && !shown().value("dayLoading").toBool(); }));

    // Set after day 21 has answered, so that the single failure meets day 15's request.
    rule({{"path", kDay}, {"code", 500}, {"msg", "学习记录暂时无法读取"}, {"times", 1}});
    tapItem(day15.front());
    // The toast is awaited before dayLoading, which could still be false just after the tap. Once
    // the message is there, the request has surely come back.
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("学习记录暂时无法读取")); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return !shown().value("dayLoading").toBool(); }));
    EXPECT_EQ(selectedDay(), key21);
    // The count is still day 21's, so the failed load has replaced neither the selection nor the
    // data under it.
    EXPECT_EQ(shown().value(QStringLiteral("studyNum")).toInt(), 4);

    // Day 21's review list ends with a word without id: word learning refuses it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("calendarTabTap"), 1,
                               [&] { return shown().value(QStringLiteral("tabIndex")).toInt() == 1; }));
    const auto words = shown().value(QStringLiteral("words")).toList();
    // Fixes the length so that index 3 below is the last entry, the one without an id.
    ASSERT_EQ(words.size(), 4);
    // One toast is left from the failed day, so the refusal shows as a second one and the wait
    // asks for more than one.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("calendarWordTap"), 3, [&] { return toasts().size() > 1; }));
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/reading/calendar"));

    // Taken before the tap, while the calendar is still the page whose state can be read.
    const qint64 firstId = words.front().toMap().value(QStringLiteral("wordsBasicId")).toLongLong();
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("calendarWordTap"), 0, [&] {
        return router().currentMatchedLocation().startsWith(QStringLiteral("/wordbook/detail"));
    }));
    // The id travels in the query, so the full uri is read here instead of the matched path.
    const QString location = router().currentUri();
    EXPECT_TRUE(location.contains(QStringLiteral("wordsBasicId=%1").arg(firstId))) << location.toStdString();
}

TEST_F(StudyCalendarWindowTest, PlanModeShowsThePlanBooksMonth)
{
    // The month and the day arrive as separate strings, the day without padding. They must join to
    // 2025-03-09 for the selection and to the number 250309 for the request, while the book's id
    // and type stay strings.
    router::StudyCalendarParams params;
    params.type = router::StudyCalendarKind::plan;
    params.dataTimeYearMonth = QStringLiteral("2025-03");
    params.day = QStringLiteral("9");
    params.bookId = QStringLiteral("12");
    params.bookType = QStringLiteral("2");
    open(params);
    EXPECT_EQ(selectedDay(), QStringLiteral("2025-03-09"));
    EXPECT_EQ(bodiesOf("userBookPlanUnit/getUserCalendarStudyList").back(),
              (Json{{"studyDay", 250309}, {"bookId", "12"}, {"bookType", "2"}}));
    // The 2025-3-5 entry marks nothing; day 12's empty info still has its dot.
    const auto dots = cells([](QQuickItem *c) { return c->property("hasEntry").toBool(); });
    std::vector<int> days;
    for (QQuickItem *cell : dots)
        days.push_back(cell->property("day").toInt());
    // Compared as an ordered list, so the cells must come in date order, and a dot on a
    // neighbouring month's cell would show up as an extra number.
    EXPECT_EQ(days, (std::vector<int>{4, 9, 12, 20}));
    shoot(QStringLiteral("study-calendar-plan"));

    // An unmarked day: no words on either tab.
    const auto sixth = cells([](QQuickItem *c) { return c->property("day").toInt() == 6 && !c->property("outside").toBool(); });
    ASSERT_EQ(sixth.size(), 1u);
    tapItem(sixth.front());
    ASSERT_TRUE(movra::test::runUntil([&] {
        return selectedDay() == QStringLiteral("2025-03-06") && !shown().value("dayLoading").toBool();
    }));
    // The wait has already seen the new key with loading over, so the empty list belongs to the
    // 6th and is not left from a load under way.
    EXPECT_TRUE(shown().value(QStringLiteral("words")).toList().isEmpty());
    shoot(QStringLiteral("study-calendar-empty-day"));

    // A plan record without its book: the error view.
    params.bookId.clear();
    // The other params stay as they were when the page opened well, so the missing book is what
    // brings up the error view.
    router().go(params.toLocation(router::StudyCalendarParams::path()));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.find(QStringLiteral("appErrorState")) != nullptr; }, 10'000));
}

} // namespace
} // namespace movra::features::reading::study_calendar

/*
 * Answers the calendar's four calls, day and month for each of its two modes, by passing them to
 * two helpers, day() and month(). Each helper logs the path with the JSON body, waits or throws
 * through wait(), and builds its reply from the requested date. Because the words and marks carry
 * that date, a test can see which request's answer ended up in the state.
 */
#pragma once

// A reading repository for the calendar's tests: the bodies sent, answers
// by day and by month from small tables, and calls that wait on the fake
// clock or fail.

#include "features/reading/data/repositories/reading_repository.h"

#include "platform/async/async.h"

#include <map>
#include <string>
#include <vector>

namespace movra::features::reading::study_calendar::calendar_test {

class CalendarReadingRepository final : public ReadingRepository
{
public:
    CalendarReadingRepository() : ReadingRepository(nullptr) {}

    // "path body" of every call, in order.
    std::vector<std::string> calls;
    // By studyDay and by year * 100 + month.
    std::map<qint64, platform::Millis> dayHolds;
    // March 2025 has key 202503. Both modes share these tables, so a hold or failure for a month
    // or day applies to the plan calls as well.
    std::map<qint64, platform::Millis> monthHolds;
    std::map<qint64, std::exception_ptr> dayFailures;
    std::map<qint64, std::exception_ptr> monthFailures;

    // Matches the start of an entry, because the body follows the path; passing the path alone
    // counts its calls whatever they sent.
    int count(const std::string &prefix) const
    {
        int n = 0;
        for (const std::string &call : calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    // One learned word named after the day ("w250305"), no reviews.
    static CalendarStudyBean dayOf(qint64 studyDay)
    {
        CalendarUserStudyBean word;
        word.wordName = QStringLiteral("w%1").arg(studyDay);
        word.wordsBasicId = studyDay;
        CalendarStudyBean day;
        day.studyNum = 1;
        day.studyList = std::vector<CalendarUserStudyBean>{word};
        return day;
    }
    // One mark on the 1st of the month, its info the month ("3").
    static std::vector<CalendarMonthStudyBean> marksOf(qint64 year, qint64 month)
    {
        CalendarMonthStudyBean mark;
        // The month is padded to two digits, so 3 gives "2025-03-01", while info below stays "3".
        mark.date = QStringLiteral("%1-%2-01").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        mark.info = QString::number(month);
        return {mark};
    }

    QCoro::Task<core::DataResponse<CalendarStudyBean>> getUserCalendarStudyList(CalendarStudyParams params) override
    {
        co_return co_await day("userCalendarLearn/getUserCalendarStudyList", params.toJson(), params.studyDay);
    }
    QCoro::Task<core::DataResponse<CalendarStudyBean>> getBookPlanCalendarStudyList(
        BookPlanCalendarStudyParams params) override
    {
        co_return co_await day("userBookPlanUnit/getUserCalendarStudyList", params.toJson(), params.studyDay);
    }
    QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> getCalendarMonthStudyList(
        CalendarMonthStudyParams params) override
    {
        co_return co_await month("userCalendarLearn/getCalendarMonthStudyList", params.toJson(), params.year,
                                 params.month);
    }
    QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> getBookPlanCalendarMonthStudyList(
        BookPlanCalendarMonthStudyParams params) override
    {
        co_return co_await month("userBookPlanUnit/getCalendarMonthStudyList", params.toJson(), params.year,
                                 params.month);
    }

private:
    // The path and body are taken by value so that they live in the coroutine's own frame. The
    // call is logged before the wait, so held and failing requests appear in the order they were
    // sent.
    QCoro::Task<core::DataResponse<CalendarStudyBean>> day(std::string path, platform::Json body, qint64 studyDay)
    {
        calls.push_back(path + " " + body.dump());
        co_await wait(dayHolds, dayFailures, studyDay);
        core::DataResponse<CalendarStudyBean> reply;
        reply.code = 200;
        reply.data = dayOf(studyDay);
        co_return reply;
    }
    QCoro::Task<core::ListResponse<CalendarMonthStudyBean>> month(std::string path, platform::Json body, qint64 year,
                                                                 qint64 month)
    {
        calls.push_back(path + " " + body.dump());
        co_await wait(monthHolds, monthFailures, year * 100 + month);
        core::ListResponse<CalendarMonthStudyBean> reply;
        reply.code = 200;
        reply.data = marksOf(year, month);
        co_return reply;
    }
    // Reads the delay and the error before sleeping, so changing the tables during a hold doesn't
    // affect a call already under way. With no delay it skips the sleep, and the answer comes
    // without the fake clock moving.
    static QCoro::Task<void> wait(const std::map<qint64, platform::Millis> &holds,
                                  const std::map<qint64, std::exception_ptr> &failures, qint64 key)
    {
        const auto hold = holds.find(key);
        const platform::Millis delay = hold != holds.end() ? hold->second : platform::Millis(0);
        const auto failure = failures.find(key);
        const std::exception_ptr error = failure != failures.end() ? failure->second : nullptr;
        if (delay.count() > 0)
            co_await platform::sleep(delay);
        if (error)
            std::rethrow_exception(error);
    }
};

} // namespace movra::features::reading::study_calendar::calendar_test

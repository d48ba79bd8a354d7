/*
 * Computes the plan views' data without keeping any state. The report days come from arithmetic on
 * the day number, so they are the same on every call, and plan day titles go on from the last of
 * them. The options and the word order flag depend on the sample book, and the options also on the
 * caller's test for mastered words.
 */
#include "tools/api_stand_in/study_plan_stand_in.h"

#include <QDate>

namespace movra::tools {

namespace {

using platform::Json;

const char *const kWeekdays[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

std::string monthDay(const QDate &date)
{
    return std::to_string(date.month()) + "月" + std::to_string(date.day()) + "日";
}

} // namespace

Json StudyPlanStandIn::earlierReportDays()
{
    // The plan's first day is 2024-03-01; the earlier days end the day before.
    const QDate first = QDate(2024, 3, 1).addDays(-kEarlierDays);
    Json list = Json::array();
    for (qint64 day = 1; day <= kEarlierDays; ++day) {
        const QDate date = first.addDays(day - 1);
        const qint64 total = 10;
        // Runs from 0 to 10, so it never exceeds total: day 7 gives 21 % 11 = 10, day 11 gives 0.
        const qint64 studied = (day * 3) % 11;
        // The percentage can pass 100, as on day 4 with 148. Weekdays count from 1 for Monday,
        // hence the - 1 for the table index.
        list.push_back(Json{{"bookPlanStudyTimeHaveData",
                             Json{{"dataTimeDay", monthDay(date)},
                                  {"dataTimeYearMonth", date.toString(QStringLiteral("yyyy-MM")).toStdString()},
                                  {"dataTitle", std::to_string(day)},
                                  {"dataWeek", kWeekdays[date.dayOfWeek() - 1]},
                                  {"reviewTotalWordsNum", 5},
                                  {"reviewWordsNum", day % 6},
                                  {"studyPercent", (day * 37) % 160},
                                  {"studyTimeUnit", "分钟"},
                                  {"studyTotalTime", std::to_string(5 + day % 20)},
                                  {"studyTotalWordsNum", total},
                                  {"studyWordsNum", studied}}},
                            {"canClick", day % 2 == 1},
                            {"havaData", true}});
        if (day % 7 == 0)
            list.push_back(Json{{"bookPlanStudyTimeNoData",
                                 Json{{"dataInfo", "这一天没有学习，休息好了继续加油"}, {"dataTitle", monthDay(date.addDays(1))}}},
                                {"canClick", false},
                                {"havaData", false}});
    }
    return list;
}

std::string StudyPlanStandIn::dayTitle(qint64 planDay)
{
    // Plan day 1 becomes "38", following the last earlier day's "37".
    return std::to_string(kEarlierDays + planDay);
}

Json StudyPlanStandIn::options(const WordbookSampleData &data, qint64 bookId, const Json &all,
                               const std::function<bool(const SampleWord &)> &mastered)
{
    const auto words = data.wordsOfBook(bookId);
    for (const SampleWord *word : words) {
        if (!mastered(*word))
            return all;
    }
    // The loop also ends without a return for a book with no words; that book keeps all options
    // and doesn't count as finished.
    return words.empty() ? all : Json::array();
}

qint64 StudyPlanStandIn::haveFrequencyType(const WordbookSampleData &data, qint64 bookId)
{
    const SampleBook *book = data.book(bookId);
    return book && book->stageType == 1 ? 1 : 0;
}

} // namespace movra::tools

/*
 * Answers four calendar paths from fixed day marks: two ask for a month and two for a single day,
 * one of each in calendar mode and in plan mode. The answer method picks the mode's marks, looks
 * up the token's first day, then builds either the month list or the day's words. Both branches
 * leave out that first day, so the two kinds of answer agree on it. The words are taken from the
 * sample data at a place computed from the day, so repeated calls for a day give the same words.
 */
#include "tools/api_stand_in/study_calendar_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>
#include <optional>

namespace movra::tools {

namespace {

using platform::Json;

constexpr const char *kCalendarMonth = "userCalendarLearn/getCalendarMonthStudyList";
constexpr const char *kCalendarDay = "userCalendarLearn/getUserCalendarStudyList";
constexpr const char *kPlanMonth = "userBookPlanUnit/getCalendarMonthStudyList";
constexpr const char *kPlanDay = "userBookPlanUnit/getUserCalendarStudyList";

// One marked day, valid for whatever month and year is asked. An empty info still marks the day.
struct Mark
{
    int day;
    const char *info;
};

const Mark kCalendarMarks[] = {{3, "学8词"}, {8, "学6词"}, {12, ""}, {15, "复习5"}, {21, "学10词"}};
const Mark kPlanMarks[] = {{4, "计划8"}, {9, "计划6"}, {12, ""}, {20, "计划5"}};

std::string dateText(int year, int month, int day)
{
    return QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::optional<qint64> intOf(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

bool hasText(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() && !it->get<std::string>().empty();
}

Json wordOf(const SampleWord &word)
{
    return Json{{"wordName", word.wordName},
                {"wordTranslateList", word.meanings},
                {"wordVoiceEn", WordbookSampleData::wordJson(word, false, false)["wordVoiceEn"]},
                {"wordsBasicId", word.wordsBasicId}};
}

// Wraps round the end of the sample words: with 100 words, start 145 gives words 45, 46 and so on.
// The emptiness test gives an empty list for no words and keeps the modulo from dividing by zero.
Json wordsFrom(const WordbookSampleData &data, std::size_t start, std::size_t count)
{
    Json list = Json::array();
    const auto &words = data.words();
    for (std::size_t i = 0; i < count && !words.empty(); ++i)
        list.push_back(wordOf(words[(start + i) % words.size()]));
    return list;
}

} // namespace

bool StudyCalendarStandIn::handles(const std::string &path)
{
    return path == kCalendarMonth || path == kCalendarDay || path == kPlanMonth || path == kPlanDay;
}

AccountAnswer StudyCalendarStandIn::answer(const WordbookSampleData &data, const AccountCall &call)
{
    const bool plan = call.path == kPlanMonth || call.path == kPlanDay;
    if (plan && (!hasText(call.body, "bookId") || !hasText(call.body, "bookType")))
        return wordbookFailure(500, "缺少计划词书");
    // The date is stored once and kept until reset, so a token used past midnight keeps the same
    // unmarked day. A plan call refused above stores none.
    auto first = firstDays_.find(call.token);
    if (first == firstDays_.end())
        first = firstDays_.emplace(call.token, QDate::currentDate()).first;
    const QDate firstDay = first->second;
    const auto marksBegin = plan ? std::begin(kPlanMarks) : std::begin(kCalendarMarks);
    const auto marksEnd = plan ? std::end(kPlanMarks) : std::end(kCalendarMarks);

    if (call.path == kCalendarMonth || call.path == kPlanMonth) {
        const auto year = intOf(call.body, "year");
        const auto month = intOf(call.body, "month");
        if (!year || !month || *month < 1 || *month > 12)
            return wordbookFailure(500, "月份无效");
        Json list = Json::array();
        for (auto mark = marksBegin; mark != marksEnd; ++mark) {
            // The marks go no further than day 21, so the day exists in every month.
            const QDate day(int(*year), int(*month), mark->day);
            if (day == firstDay)
                continue;
            list.push_back(Json{{"date", dateText(int(*year), int(*month), mark->day)}, {"info", mark->info}});
        }
        if (*year == 2025 && *month == 3)
            list.push_back(Json{{"date", "2025-3-5"}, {"info", "学4词"}});
        return wordbookData(Json{{"list", std::move(list)}});
    }

    const auto studyDay = intOf(call.body, "studyDay");
    if (!studyDay || *studyDay <= 0)
        return wordbookFailure(500, "日期无效");
    // The number reads as yyMMdd: 250308 gives year 2000 + 25, month 3, day 8. A date such as
    // 250231 is caught by the validity check below.
    const QDate day(2000 + int(*studyDay / 10000), int(*studyDay / 100 % 100), int(*studyDay % 100));
    if (!day.isValid())
        return wordbookFailure(500, "日期无效");
    const bool marked = day != firstDay && std::any_of(marksBegin, marksEnd, [&day](const Mark &m) { return m.day == day.day(); });
    if (!marked)
        return wordbookData(Json{{"studyNum", 0}, {"studyList", Json::array()}, {"reviewNum", 0},
                                 {"reviewList", Json::array()}});
    // Five words further for each day, and two more in plan mode: day 3 starts at word 15, plan
    // day 4 at 22. Reviews start 40 words later.
    const std::size_t start = std::size_t(day.day()) * 5 + (plan ? 2 : 0);
    Json learned = wordsFrom(data, start, 4);
    Json reviewed = wordsFrom(data, start + 40, 3);
    if (day.day() == 21)
        reviewed.push_back(Json{{"wordName", "mystery"}, {"wordTranslateList", Json::array({"n. 谜"})},
                                {"wordVoiceEn", nullptr}, {"wordsBasicId", nullptr}});
    const bool noReviews = day.day() == (plan ? 9 : 8);
    // Braced initialisers run from left to right, so the size is read before learned is moved
    // from; keep studyNum first.
    Json answer{{"studyNum", learned.size()}, {"studyList", std::move(learned)}};
    answer["reviewNum"] = noReviews ? Json(0) : Json(reviewed.size());
    // Without reviews the list is null, while an unmarked day answers an empty array.
    answer["reviewList"] = noReviews ? Json(nullptr) : std::move(reviewed);
    return wordbookData(std::move(answer));
}

} // namespace movra::tools

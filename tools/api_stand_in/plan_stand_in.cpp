/*
 * Answers the study plan paths from a plan kept per token. answer() looks the path up in a table
 * of handlers, finds or creates the token's plan and passes both it and the call's context to the
 * handler. lay() deals the words of the plan's book out to two past review days and today; the
 * handlers read that layout and add the words that the context reports as planned or reviewed.
 * Choosing a book or setting the plan lays the words out again, after which the sample progress
 * has to be cleared or trimmed.
 */
#include "tools/api_stand_in/plan_stand_in.h"

#include "tools/api_stand_in/study_plan_stand_in.h"
#include "tools/api_stand_in/textbook_history_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

namespace {

using platform::Json;

constexpr qint64 kPlanFirstBook = 101;
// The two review days take the first ten words of the book, so today's words start at position 10.
constexpr std::size_t kPlanReviewDayWords = 5;
constexpr std::size_t kPlanStudiedAtFirst = 2;
constexpr qint64 kPlanUserId = 1001;
// Pairs of wordNum and wordDay. operate() accepts only these, and settingInfo() reports the
// position of the current one, so their order matters to the caller.
const std::vector<std::vector<qint64>> kPlanOptions{{5, 60}, {10, 30}, {20, 15}};
// History entries that lack a field: one without cover, one without bookType.
constexpr qint64 kHistoryWithoutCover = 5005;
constexpr qint64 kHistoryWithoutBookType = 5008;

bool planHolds(const std::vector<qint64> &ids, qint64 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// handles() and answer() share this table, so a path is added with one entry here. It is built
// once, at the first use.
const std::map<std::string, PlanStandIn::Handler> &PlanStandIn::handlers()
{
    static const std::map<std::string, Handler> table{
        {"userBookPlanUnit/bookPlanStageDataList", &PlanStandIn::catalogue},
        {"userBookPlanUnit/addChoice", &PlanStandIn::chooseBook},
        {"userBookPlan/homeTodayBookInfo", &PlanStandIn::homeToday},
        {"userBookPlanReview/getTodayBookPlanReview", &PlanStandIn::homeReview},
        {"userBookPlanUnit/getHomeBookInfo", &PlanStandIn::learnCounts},
        {"userBookPlanUnit/bookPlanStudyIndex", &PlanStandIn::studyIndex},
        {"userBookPlan/selectBookSettingInfo", &PlanStandIn::settingInfo},
        {"userBookPlan/operateBookPlanInfo", &PlanStandIn::operate},
        {"userBookPlan/resetBookPlanInfo", &PlanStandIn::resetPlan},
        {"userBookPlan/userBookPlanListByPage", &PlanStandIn::plannedPage},
        {"userBookPlan/userBookPlanStudyIdList", &PlanStandIn::studyIds},
        {"userBookPlanReview/getToPlanReviewDateInfo", &PlanStandIn::reviewDateInfo},
        {"userBookPlanReview/getPlanReviewDateList", &PlanStandIn::reviewDates},
        {"userBookPlanReview/getPlanReviewList", &PlanStandIn::reviewList},
        {"userBookPlanReview/getBookPlanReviewedIdList", &PlanStandIn::reviewedIds},
        {"userBookPlanUnit/addBookPlanStudyTime", &PlanStandIn::studyTime},
        {"userSelfBookV2/loadUserHistorySelfBook", &PlanStandIn::historyPage},
        {"userSelfBookV2/loadUserHistorySelfBookProgress", &PlanStandIn::historyProgress},
        {"userSelfBookV2/delUserHistorySelfBookRecord", &PlanStandIn::removeHistory},
    };
    return table;
}

bool PlanStandIn::handles(const std::string &path)
{
    return handlers().contains(path);
}

// The next call of each token builds its first plan again through planOf().
void PlanStandIn::reset()
{
    plans_.clear();
}

// Deals the book's words out by position: 0 to 4 to day 1, 5 to 9 to day 2, and from 10 on wordNum
// words to today. It also marks sample progress: three words of day 1, one of day 2 and two of
// today. Days, today and studied are replaced whole, so a caller that wants to keep progress must
// save it first.
void PlanStandIn::lay(const WordbookSampleData &data, Plan &plan)
{
    std::vector<qint64> words;
    // A word listed twice in the book keeps its first place only; otherwise it could land in two
    // days.
    for (const SampleWord *word : data.wordsOfBook(plan.bookId)) {
        if (!planHolds(words, word->wordsBasicId))
            words.push_back(word->wordsBasicId);
    }
    // Only order 3 sorts, by the lower-case text; the other orders keep the order of the book.
    if (plan.planOrder == 3) {
        std::sort(words.begin(), words.end(), [&data](qint64 a, qint64 b) {
            return lowerWordText(data.word(a)->wordName) < lowerWordText(data.word(b)->wordName);
        });
    }
    // Stops at the end of the words, so a short book gives shorter or empty parts. With 12 words
    // both days are full and today has two.
    const auto slice = [&words](std::size_t from, std::size_t count) {
        std::vector<qint64> part;
        for (std::size_t i = from; i < words.size() && part.size() < count; ++i)
            part.push_back(words[i]);
        return part;
    };
    plan.days = {Day{1, "第1天", slice(0, kPlanReviewDayWords), {}},
                 Day{2, "第2天", slice(kPlanReviewDayWords, kPlanReviewDayWords), {}}};
    plan.days[0].reviewed = slice(0, 3);
    plan.days[1].reviewed = slice(kPlanReviewDayWords, 1);
    // The lower limit of 0 keeps a negative number from turning into a huge count in the cast.
    plan.today = slice(2 * kPlanReviewDayWords, static_cast<std::size_t>(std::max<qint64>(0, plan.wordNum)));
    plan.studied = slice(2 * kPlanReviewDayWords, kPlanStudiedAtFirst);
}

// A new token starts on book 101 with the listed history books. The reference stays valid while
// other tokens are added, as std::map does not move its elements.
PlanStandIn::Plan &PlanStandIn::planOf(const WordbookSampleData &data, const std::string &token)
{
    const auto found = plans_.find(token);
    if (found != plans_.end())
        return found->second;
    Plan &plan = plans_[token];
    plan.bookId = kPlanFirstBook;
    // Raised before use, so the first entry gets 5001, and the entries that lack a field, 5005 and
    // 5008, are the fifth and the eighth.
    qint64 nextId = 5000;
    for (const qint64 bookId : TextbookHistoryStandIn::listed({}))
        plan.history.push_back({++nextId, bookId});
    lay(data, plan);
    return plan;
}

// Makes a book the current one. The history is seen to first, so a book removed from it earlier
// comes back even when it is still the plan's book.
void PlanStandIn::choose(const WordbookSampleData &data, Plan &plan, qint64 bookId)
{
    // A book chosen for the first time joins the history at its top.
    if (std::none_of(plan.history.begin(), plan.history.end(),
                     [bookId](const HistoryEntry &entry) { return entry.bookId == bookId; })) {
        // One above the highest id in use, as new entries go to the front and the last one need
        // not be the highest. With 5001 to 5008 the new id is 5009; an empty history gives 5001.
        qint64 nextId = 5000;
        for (const HistoryEntry &entry : plan.history)
            nextId = std::max(nextId, entry.autoId);
        plan.history.insert(plan.history.begin(), {nextId + 1, bookId});
    }
    // Choosing the same book again keeps the plan and its progress.
    if (plan.bookId == bookId)
        return;
    plan.bookId = bookId;
    plan.havePlan = false;
    plan.studySeconds = 0;
    // Needs the new bookId, so it comes after the assignment. It also marks sample progress, which
    // the lines below remove so that a newly chosen book starts with none. wordNum and planOrder
    // carry over from the old book.
    lay(data, plan);
    plan.studied.clear();
    for (Day &day : plan.days)
        day.reviewed.clear();
}

AccountAnswer PlanStandIn::answer(const Context &context)
{
    const auto handler = handlers().find(context.call.path);
    // Checked before planOf() is called, so an unknown path creates no plan for the token.
    if (handler == handlers().end())
        return wordbookFailure(404, "接口不存在");
    return (this->*handler->second)(Request{context, planOf(context.data, context.call.token)});
}

// The plan covers one book, so handlers ask this before they give its words or progress for the
// bookId in the call.
bool PlanStandIn::isPlanBook(const Request &request)
{
    return wordbookArg(request.context.call, "bookId") == request.plan.bookId;
}

// Joins the stored studied words with those of today's words that the context reports as planned.
// With today a, b, c, stored a and planned c, x the result is a and c; x is not one of today's.
// The plan itself is not changed.
std::vector<qint64> PlanStandIn::studiedToday(const Request &request)
{
    std::vector<qint64> ids = request.plan.studied;
    for (const qint64 id : request.context.planned) {
        if (planHolds(request.plan.today, id))
            addUniqueWordId(ids, id);
    }
    return ids;
}

// Null for a day the plan does not have. The pointer leads into plan.days, so it must not be kept
// past a call of lay(), which replaces them.
const PlanStandIn::Day *PlanStandIn::dayOf(const Plan &plan, qint64 studyDay)
{
    const auto it = std::find_if(plan.days.begin(), plan.days.end(),
                                 [studyDay](const Day &day) { return day.studyDay == studyDay; });
    return it == plan.days.end() ? nullptr : &*it;
}

// Today's words and the review words share this shape and differ only in the name of the status
// field, which the caller passes. The word must exist in the data, as the lookup is dereferenced;
// ids laid out by lay() come from there.
Json PlanStandIn::planWord(const Request &request, qint64 wordId, const char *statusKey, bool status)
{
    const Json word = request.context.wordJson(*request.context.data.word(wordId));
    return Json{{"collectStatus", word["collectStatus"]},
                {"enLetterSplitDataList", word["enLetterSplitDataList"]},
                {"masterStatus", word["masterStatus"]},
                {statusKey, status ? 1 : 0},
                {"wordName", word["wordName"]},
                {"wordSymbolEn", word["wordSymbolEn"]},
                {"wordTranslateList", word["wordTranslateList"]},
                {"wordVoiceEn", word["wordVoiceEn"]},
                {"wordsBasicId", wordId}};
}

// Empty without a plan. A day that got no words because the book is short is left out.
Json PlanStandIn::dateBeans(const Plan &plan)
{
    Json days = Json::array();
    if (plan.havePlan) {
        for (const Day &day : plan.days) {
            if (!day.words.empty())
                days.push_back(Json{{"showDay", day.showDay}, {"studyDay", day.studyDay}});
        }
    }
    return days;
}

// Works for a review day as studiedToday() does for today: the stored words plus the reviewed ones
// from the context that belong to this day.
std::vector<qint64> PlanStandIn::reviewedOf(const Request &request, const Day &day)
{
    std::vector<qint64> ids = day.reviewed;
    for (const qint64 id : request.context.planReviewed) {
        if (planHolds(day.words, id))
            addUniqueWordId(ids, id);
    }
    return ids;
}

// The words after the cursor (a word id; 0 for the first page).
Json PlanStandIn::reviewPage(const Request &request, const Day *day, qint64 cursor, std::size_t pageSize)
{
    Json words = Json::array();
    qint64 last = 0;
    bool more = false;
    // Without a day everything stays empty and the page reports zeros instead of an error.
    const std::vector<qint64> reviewed = day ? reviewedOf(request, *day) : std::vector<qint64>{};
    if (day) {
        auto from = day->words.begin();
        if (cursor != 0) {
            // The page starts behind the cursor. A cursor that is not among the day's words leads
            // to an empty page, not back to the first one.
            from = std::find(day->words.begin(), day->words.end(), cursor);
            from = from == day->words.end() ? from : from + 1;
        }
        for (auto it = from; it != day->words.end(); ++it) {
            // Reached only when a word is left after a full page. Five words with pageSize 3 give
            // three words and haveNextPage 1, then two words and 0.
            if (words.size() == pageSize) {
                more = true;
                break;
            }
            words.push_back(planWord(request, *it, "reviewed", planHolds(reviewed, *it)));
            last = *it;
        }
    }
    // lastDataId is the cursor for the next page and 0 when the page is empty. The two sizes count
    // the whole day, not the page.
    return Json{{"dataBeans", std::move(words)},
                {"haveNextPage", more ? 1 : 0},
                {"lastDataId", last},
                {"reviewedSize", reviewed.size()},
                {"totalSize", day ? day->words.size() : 0}};
}

// The plan's catalogue carries the plan's book, not the home's.
AccountAnswer PlanStandIn::catalogue(const Request &request)
{
    const WordbookSampleData &data = request.context.data;
    // An id that matches no book gives null as the current book, and the catalogue is still
    // answered.
    const SampleBook *current = data.book(request.context.planBookId);
    return wordbookData(data.catalogueJson(current ? data.bookJson(*current) : Json(nullptr)));
}

AccountAnswer PlanStandIn::chooseBook(const Request &request)
{
    const qint64 bookId = wordbookArg(request.context.call, "bookId");
    // Checked first, so an unknown book changes neither the context's plan book nor the token's
    // plan.
    if (!request.context.data.book(bookId))
        return wordbookFailure(400, "教材不存在");
    request.context.planBookId = bookId;
    choose(request.context.data, request.plan, bookId);
    return wordbookData(nullptr);
}

// The goal is the plan's wordNum, while the studied number counts the context's planned words
// within the book asked for, so the sample progress of lay() is not part of it.
AccountAnswer PlanStandIn::homeToday(const Request &request)
{
    const Plan &plan = request.plan;
    const qint64 bookId = wordbookArg(request.context.call, "bookId");
    return wordbookData(Json{{"havePlan", plan.havePlan ? 1 : 0},
                             {"resetPlan", 0},
                             {"todayAllNum", plan.wordNum},
                             {"todayStudyNum", request.context.data.countInBook(request.context.planned, bookId)}});
}

AccountAnswer PlanStandIn::homeReview(const Request &request)
{
    return wordbookData(request.context.data.reviewCounts(request.context.planned, request.context.planReviewed,
                                                          wordbookArg(request.context.call, "bookId")));
}

AccountAnswer PlanStandIn::learnCounts(const Request &request)
{
    const qint64 bookId = wordbookArg(request.context.call, "bookId");
    const auto words = request.context.data.wordsOfBook(bookId);
    // A book without words is answered like one that does not exist.
    if (words.empty())
        return wordbookFailure(400, "教材不存在");
    std::size_t mastered = 0;
    // The mastered state comes from wordJson() of the context, not from the plan; a word without
    // the field counts as not mastered.
    for (const SampleWord *word : words)
        mastered += request.context.wordJson(*word).value("masterStatus", 0) == 1 ? 1 : 0;
    // Only the plan's book has studied words; any other book reports 0 but still gets its mastered
    // count.
    const std::size_t studied = isPlanBook(request) ? studiedToday(request).size() : 0;
    return wordbookData(Json{{"bookId", bookId}, {"masterNum", mastered}, {"planStudyNum", studied}, {"studyNum", studied}});
}

// Lists the report days in time order: the earlier ones from StudyPlanStandIn, the two review
// days, today as day 3 and a locked entry for tomorrow. Without a plan, or for another book, only
// tomorrow's entry is left.
AccountAnswer PlanStandIn::studyIndex(const Request &request)
{
    const Plan &plan = request.plan;
    Json list = Json::array();
    if (plan.havePlan && isPlanBook(request)) {
        list = StudyPlanStandIn::earlierReportDays();
        // The percentage is whole: three of five reviewed words give 60. A day without words gives
        // 0, which also avoids dividing by zero.
        for (const Day &day : plan.days) {
            list.push_back(Json{{"bookPlanStudyTimeHaveData",
                                 Json{{"dataTimeDay", "3月" + std::to_string(day.studyDay) + "日"},
                                      {"dataTimeYearMonth", "2024-03"},
                                      {"dataTitle", StudyPlanStandIn::dayTitle(day.studyDay)},
                                      {"dataWeek", day.studyDay == 1 ? "周五" : "周六"},
                                      {"reviewTotalWordsNum", day.words.size()},
                                      {"reviewWordsNum", day.reviewed.size()},
                                      {"studyPercent", day.words.empty() ? 0 : day.reviewed.size() * 100 / day.words.size()},
                                      {"studyTimeUnit", "分钟"},
                                      {"studyTotalTime", "8"},
                                      {"studyTotalWordsNum", day.words.size()},
                                      {"studyWordsNum", day.words.size()}}},
                                {"canClick", true},
                                {"havaData", true}});
        }
        // Today counts the words from the context as well: two of ten give 20. The study time is
        // cut to whole minutes, so 119 seconds show as "1".
        const std::size_t studied = studiedToday(request).size();
        list.push_back(Json{{"bookPlanStudyTimeHaveData",
                             Json{{"dataTimeDay", "3月3日"},
                                  {"dataTimeYearMonth", "2024-03"},
                                  {"dataTitle", StudyPlanStandIn::dayTitle(3)},
                                  {"dataWeek", "周日"},
                                  {"reviewTotalWordsNum", 0},
                                  {"reviewWordsNum", 0},
                                  {"studyPercent", plan.today.empty() ? 0 : studied * 100 / plan.today.size()},
                                  {"studyTimeUnit", "分钟"},
                                  {"studyTotalTime", std::to_string(plan.studySeconds / 60)},
                                  {"studyTotalWordsNum", plan.today.size()},
                                  {"studyWordsNum", studied}}},
                            {"canClick", true},
                            {"havaData", true}});
    }
    // Added in every case, so the list has at least this entry, which cannot be clicked.
    list.push_back(Json{{"bookPlanStudyTimeNoData", Json{{"dataInfo", "坚持学习，明天见"}, {"dataTitle", "明天"}}},
                        {"canClick", false},
                        {"havaData", false}});
    return wordbookData(Json{{"list", std::move(list)}, {"total", list.size()}});
}

AccountAnswer PlanStandIn::settingInfo(const Request &request)
{
    if (!request.context.data.book(wordbookArg(request.context.call, "bookId")))
        return wordbookFailure(400, "教材不存在");
    // Stays at 1, the option of 10 words for 30 days, when the plan's wordNum matches none of the
    // options.
    qint64 index = 1;
    for (std::size_t i = 0; i < kPlanOptions.size(); ++i) {
        if (kPlanOptions[i][0] == request.plan.wordNum)
            index = static_cast<qint64>(i);
    }
    const qint64 bookId = wordbookArg(request.context.call, "bookId");
    // Passed on to StudyPlanStandIn::options(), which has no access to the context's word state by
    // itself.
    const auto mastered = [&request](const SampleWord &word) {
        return request.context.wordJson(word).value("masterStatus", 0) == 1;
    };
    return wordbookData(
        Json{{"defaultNumIndex", index},
             {"haveFrequencyType", StudyPlanStandIn::haveFrequencyType(request.context.data, bookId)},
             {"planOrder", request.plan.planOrder},
             {"setUpList", StudyPlanStandIn::options(request.context.data, bookId, Json(kPlanOptions), mastered)}});
}

// Sets up or changes the plan. All arguments are checked before the first assignment, so a refused
// call leaves the plan as it was.
AccountAnswer PlanStandIn::operate(const Request &request)
{
    const AccountCall &call = request.context.call;
    const std::vector<qint64> option{wordbookArg(call, "wordNum"), wordbookArg(call, "wordDay")};
    const qint64 order = wordbookArg(call, "planOrder", 1);
    const qint64 operateType = wordbookArg(call, "operateType");
    // Both numbers must match the same option: 10 words with 30 days passes, 10 with 60 is
    // refused.
    if (std::find(kPlanOptions.begin(), kPlanOptions.end(), option) == kPlanOptions.end() || order < 1 || order > 3
        || (operateType != 1 && operateType != 2))
        return wordbookFailure(400, "参数错误");
    if (!request.context.data.book(wordbookArg(call, "bookId")))
        return wordbookFailure(400, "教材不存在");
    Plan &plan = request.plan;
    plan.bookId = wordbookArg(call, "bookId");
    plan.wordNum = option[0];
    plan.wordDay = option[1];
    plan.planOrder = order;
    plan.havePlan = true;
    // Copied because lay() overwrites the progress with its sample.
    const std::vector<qint64> studied = plan.studied;
    const std::vector<Day> days = plan.days;
    lay(request.context.data, plan);
    // Keeps a sample word only if it was marked before, so changing the plan does not invent
    // progress. If a and b were studied and the new layout marks b and c, only b stays; after a
    // newly chosen book nothing does.
    std::erase_if(plan.studied, [&](qint64 id) { return !planHolds(studied, id); });
    // The review days are trimmed in the same way, each against the day at the same position.
    for (std::size_t i = 0; i < plan.days.size() && i < days.size(); ++i)
        std::erase_if(plan.days[i].reviewed, [&](qint64 id) { return !planHolds(days[i].reviewed, id); });
    return wordbookData(nullptr);
}

// Ends the plan but keeps its book, options and laid out words; only the flag, the study time and
// the progress marks are cleared.
AccountAnswer PlanStandIn::resetPlan(const Request &request)
{
    Plan &plan = request.plan;
    plan.havePlan = false;
    plan.studySeconds = 0;
    plan.studied.clear();
    for (Day &day : plan.days)
        day.reviewed.clear();
    return wordbookData(nullptr);
}

AccountAnswer PlanStandIn::plannedPage(const Request &request)
{
    const AccountCall &call = request.context.call;
    const Plan &plan = request.plan;
    const std::vector<qint64> studied = studiedToday(request);
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(call, "pageSize", 15)));
    // Pages count from 1, and 0 or less is read as page 1. Page 2 with pageSize 15 starts at
    // position 15.
    const auto from = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(call, "pageNo", 1) - 1)) * pageSize;
    Json words = Json::array();
    qint64 last = 0;
    if (plan.havePlan && isPlanBook(request)) {
        // A page past the end runs zero times, which leaves an empty list and 0 as the last id.
        for (std::size_t i = from; i < plan.today.size() && i < from + pageSize; ++i) {
            words.push_back(planWord(request, plan.today[i], "studyStatus", planHolds(studied, plan.today[i])));
            last = plan.today[i];
        }
    }
    // The total is the number of words laid out for today, which is below wordNum when the book is
    // too short.
    return wordbookData(Json{{"dataBeans", std::move(words)},
                             {"todayAllNum", plan.havePlan ? plan.today.size() : 0},
                             {"todayStudyNum", studied.size()},
                             {"listLastWordId", last}});
}

AccountAnswer PlanStandIn::studyIds(const Request &request)
{
    return wordbookData(Json{{"todayStudyIdList", isPlanBook(request) ? studiedToday(request) : std::vector<qint64>{}}});
}

AccountAnswer PlanStandIn::reviewDateInfo(const Request &request)
{
    const Json days = isPlanBook(request) ? dateBeans(request.plan) : Json::array();
    // Day 2 gets words only once day 1 is full, so the first day of the plan is also the first
    // date listed. With no dates the null day gives an empty page.
    const Day *first = days.empty() ? nullptr : &request.plan.days.front();
    return wordbookData(Json{{"dateBeans", days}, {"reviewList", reviewPage(request, first, 0, 15)}});
}

AccountAnswer PlanStandIn::reviewDates(const Request &request)
{
    return wordbookData(Json{{"dateBeans", isPlanBook(request) ? dateBeans(request.plan) : Json::array()}});
}

// The caller passes the lastDataId of the page before as its cursor. An unknown studyDay, another
// book or no plan gives an empty page, not an error.
AccountAnswer PlanStandIn::reviewList(const Request &request)
{
    const AccountCall &call = request.context.call;
    const Day *day = isPlanBook(request) && request.plan.havePlan ? dayOf(request.plan, wordbookArg(call, "studyDay"))
                                                                   : nullptr;
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(call, "pageSize", 15)));
    return wordbookData(reviewPage(request, day, wordbookArg(call, "lastDataId"), pageSize));
}

// Gives all reviewed ids of the day at once, without pages; an unknown day gives an empty list.
AccountAnswer PlanStandIn::reviewedIds(const Request &request)
{
    const Day *day = isPlanBook(request) ? dayOf(request.plan, wordbookArg(request.context.call, "studyDay")) : nullptr;
    return wordbookData(Json{{"reviewedIdList", day ? reviewedOf(request, *day) : std::vector<qint64>{}}});
}

// Adds to the seconds that studyIndex() shows as today's minutes. Negative values are refused, so
// the sum cannot be lowered, and time for another book is accepted without effect.
AccountAnswer PlanStandIn::studyTime(const Request &request)
{
    const qint64 seconds = wordbookArg(request.context.call, "studyTime");
    if (seconds < 0)
        return wordbookFailure(400, "参数错误");
    if (isPlanBook(request))
        request.plan.studySeconds += seconds;
    return wordbookData(nullptr);
}

// Serves both history paths: the full entries and the short progress figures page through the same
// list, so the same page number covers the same books in both.
AccountAnswer PlanStandIn::historyPage(const Request &request)
{
    const AccountCall &call = request.context.call;
    const auto &history = request.plan.history;
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(1, wordbookArg(call, "pageSize", 10)));
    const auto from = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(call, "pageNo", 1) - 1)) * pageSize;
    Json books = Json::array();
    const bool progress = wordbookPathEndsWith(call.path, "Progress");
    for (std::size_t i = from; i < history.size() && i < from + pageSize; ++i) {
        const SampleBook *book = request.context.data.book(history[i].bookId);
        // An entry whose book is not in the data is left out, so a page may hold fewer than
        // pageSize books while the total still counts the entry.
        if (!book)
            continue;
        const Json bookJson = request.context.data.bookJson(*book);
        const bool current = book->bookId == request.plan.bookId;
        // Only the current book of the plan has progress; the others report 0.
        const std::size_t studied = current ? studiedToday(request).size() : 0;
        if (progress) {
            books.push_back(Json{{"bookId", book->bookId}, {"masterNum", 0}, {"planStudyNum", studied}, {"studyNum", studied}});
            continue;
        }
        std::string ids;
        for (const SampleWord *word : request.context.data.wordsOfBook(book->bookId)) {
            // Tested before an id is added, so the text may run past 40 characters but no id is
            // cut. With four-digit ids, eight take 39 characters, so a ninth is added and the loop
            // ends at 44.
            if (ids.size() > 40)
                break;
            ids += (ids.empty() ? "" : ",") + std::to_string(word->wordsBasicId);
        }
        const qint64 autoId = history[i].autoId;
        // The entries that lack a field are known by their autoId, not their place, so they stay
        // the same when a new book joins at the top.
        books.push_back(Json{{"autoId", autoId},
                             {"bookCover", autoId == kHistoryWithoutCover ? Json(nullptr) : bookJson["bookCover"]},
                             {"bookId", book->bookId},
                             {"bookType", autoId == kHistoryWithoutBookType ? Json(nullptr) : Json(book->stageType)},
                             {"createTime", 1709251200000 + static_cast<qint64>(i) * 86400000},
                             {"desc", book->typeName},
                             {"masterNum", 0},
                             {"name", book->bookName},
                             {"status", current ? 1 : 0},
                             {"studyNum", studied},
                             {"textBookId", book->bookId},
                             {"userId", kPlanUserId},
                             {"wordsBasicIds", ids},
                             {"wordsNum", bookJson["wordsNum"]}});
    }
    // The two paths differ in shape as well: the progress gives the total number of entries, the
    // full list only says whether another page follows.
    if (progress)
        return wordbookData(Json{{"list", std::move(books)}, {"total", history.size()}});
    // 1: another page follows; 2: the last page.
    return wordbookData(Json{{"data", std::move(books)}, {"haveNextPage", from + pageSize < history.size() ? 1 : 2}});
}

// Has its own entry in the table but no code of its own, as historyPage() tells the two apart by
// the end of the path.
AccountAnswer PlanStandIn::historyProgress(const Request &request)
{
    return historyPage(request);
}

AccountAnswer PlanStandIn::removeHistory(const Request &request)
{
    const qint64 bookId = wordbookArg(request.context.call, "bookId");
    auto &history = request.plan.history;
    // Compared after the removal to tell whether an entry was found. The plan is not touched, so
    // removing the current book from the history leaves it the current book.
    const auto before = history.size();
    // bookType has to be positive but plays no part in the search, which goes by bookId alone.
    if (bookId <= 0 || wordbookArg(request.context.call, "bookType") <= 0)
        return wordbookFailure(400, "参数错误");
    std::erase_if(history, [bookId](const HistoryEntry &entry) { return entry.bookId == bookId; });
    if (history.size() == before)
        return wordbookFailure(400, "记录不存在");
    return wordbookData(nullptr);
}

} // namespace movra::tools

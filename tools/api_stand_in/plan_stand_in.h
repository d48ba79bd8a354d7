#pragma once

// The study-plan endpoints of the stand-in, a plan per account (the "token"
// header): the plan book (三年级上册 at first, or the one chosen since) with
// 10 words a day for 30 days in book order, today's planned words with two
// already studied, two plan review days with their reviewed ids, the
// setting options [[5,60],[10,30],[20,15]], the report timeline, the study
// time, and a plan book history of 24 entries over three pages of 10 (one
// book listed twice, one entry without cover, one without bookType; the
// last page says haveNextPage 2). Saving, clearing and choosing a plan
// (a new book joins the history's top), recording study time and removing
// a history book change later answers. The plan's catalogue carries the
// book the account chose for its plan (none before a choice), and the
// home's plan cards count the planned and plan-reviewed words of the asked
// book. Called by WordbookStandIn under its lock; the plan's words also
// count the words the learning-progress writes planned, and the review
// days' marks the words they reviewed.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace movra::tools {

class PlanStandIn
{
public:
    struct Context
    {
        const WordbookSampleData &data;
        const AccountCall &call;
        // The words the progress writes planned (userBookPlan/addBookPlanIdList).
        const std::vector<qint64> &planned;
        // The words the progress writes reviewed (userBookPlanReview/addPlanReviewedWord).
        const std::vector<qint64> &planReviewed;
        // The book the account chose for its plan (0: none yet).
        qint64 &planBookId;
        // A word as the word lists show it, with the account's marks.
        std::function<platform::Json(const SampleWord &)> wordJson;
    };

    static bool handles(const std::string &path);
    AccountAnswer answer(const Context &context);
    void reset();

private:
    struct Day
    {
        qint64 studyDay = 0;
        std::string showDay;
        std::vector<qint64> words;
        std::vector<qint64> reviewed;
    };
    struct HistoryEntry
    {
        qint64 autoId = 0;
        qint64 bookId = 0;
    };
    struct Plan
    {
        qint64 bookId = 0;
        bool havePlan = true;
        qint64 wordNum = 10;
        qint64 wordDay = 30;
        qint64 planOrder = 1;
        qint64 studySeconds = 0;
        std::vector<qint64> today;   // today's planned words
        std::vector<qint64> studied; // of those, studied
        std::vector<Day> days;
        std::vector<HistoryEntry> history;
    };
    struct Request
    {
        const Context &context;
        Plan &plan;
    };
    using Handler = AccountAnswer (PlanStandIn::*)(const Request &);

    static const std::map<std::string, Handler> &handlers();
    Plan &planOf(const WordbookSampleData &data, const std::string &token);
    static void lay(const WordbookSampleData &data, Plan &plan);
    // Another plan book, its plan to be set (the same book keeps its plan).
    static void choose(const WordbookSampleData &data, Plan &plan, qint64 bookId);
    static std::vector<qint64> studiedToday(const Request &request);
    static const Day *dayOf(const Plan &plan, qint64 studyDay);
    // The day's reviewed words with those the writes reviewed since.
    static std::vector<qint64> reviewedOf(const Request &request, const Day &day);
    static platform::Json planWord(const Request &request, qint64 wordId, const char *statusKey, bool status);
    static platform::Json reviewPage(const Request &request, const Day *day, qint64 cursor, std::size_t pageSize);
    static platform::Json dateBeans(const Plan &plan);
    static bool isPlanBook(const Request &request);

    AccountAnswer catalogue(const Request &request);
    AccountAnswer chooseBook(const Request &request);
    AccountAnswer homeToday(const Request &request);
    AccountAnswer homeReview(const Request &request);
    AccountAnswer learnCounts(const Request &request);
    AccountAnswer studyIndex(const Request &request);
    AccountAnswer settingInfo(const Request &request);
    AccountAnswer operate(const Request &request);
    AccountAnswer resetPlan(const Request &request);
    AccountAnswer plannedPage(const Request &request);
    AccountAnswer studyIds(const Request &request);
    AccountAnswer reviewDateInfo(const Request &request);
    AccountAnswer reviewDates(const Request &request);
    AccountAnswer reviewList(const Request &request);
    AccountAnswer reviewedIds(const Request &request);
    AccountAnswer studyTime(const Request &request);
    AccountAnswer historyPage(const Request &request);
    AccountAnswer historyProgress(const Request &request);
    AccountAnswer removeHistory(const Request &request);

    std::map<std::string, Plan> plans_; // by token
};

} // namespace movra::tools

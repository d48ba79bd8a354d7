#pragma once

// The study calendar's paths of the stand-in, in calendar mode
// ("userCalendarLearn/...") and plan mode ("userBookPlanUnit/...", which
// need bookId and bookType). Each token gets its own calendar, made on its
// first call around that day's local date: a month marks days 3, 8, 12
// (empty info), 15 and 21 (plan mode 4, 9, 12 with empty info, and 20),
// never the token's first day itself; March 2025 also has an entry dated
// "2025-3-5", which matches no day. A marked day answers four learned and
// three reviewed sample words (day 8, and 9 in plan mode, have no review
// list; day 21's review list ends with a word without id); any other day
// answers empty lists. A day fails through a rule on its path (code 500,
// "times": 1). Called by WordbookStandIn under its lock.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include <QDate>

#include <map>
#include <string>

namespace movra::tools {

class StudyCalendarStandIn
{
public:
    static bool handles(const std::string &path);
    AccountAnswer answer(const WordbookSampleData &data, const AccountCall &call);
    void reset() { firstDays_.clear(); }

private:
    std::map<std::string, QDate> firstDays_; // by token
};

} // namespace movra::tools

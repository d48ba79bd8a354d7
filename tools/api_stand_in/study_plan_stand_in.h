#pragma once

// The study plan views' side of the stand-in's plan state: the report's
// earlier days before the plan's own (data days, some openable, with a
// note after every seventh), and the setting options: none for a finished
// book (every word mastered), the word order for books of stageType 1.
// Failures come from the stand-in's rules.

#include "tools/api_stand_in/wordbook_sample_data.h"

#include "platform/json/json.h"

#include <functional>

namespace movra::tools {

class StudyPlanStandIn
{
public:
    StudyPlanStandIn() = delete;

    // Days with data before the plan's first day; the report has 40 in all.
    static constexpr qint64 kEarlierDays = 37;

    // The report entries of the earlier days, oldest first.
    static platform::Json earlierReportDays();
    // A plan day's title after the earlier days.
    static std::string dayTitle(qint64 planDay);
    // The options of a book: none once every word of it is mastered.
    static platform::Json options(const WordbookSampleData &data, qint64 bookId, const platform::Json &all,
                                  const std::function<bool(const SampleWord &)> &mastered);
    // The word order is offered for books of stageType 1 only.
    static qint64 haveFrequencyType(const WordbookSampleData &data, qint64 bookId);
};

} // namespace movra::tools

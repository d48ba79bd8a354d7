#pragma once

// The unit review's sample book: three fixed review days, "9月1日" with
// exactly fifteen words, "9月2日" with sixteen whose second page repeats
// the day's first word, and "9月3日" with three. The days' keys are 901 to
// 903, so the review type (1 on odd days, 2 on even ones) is 1, 2, 1. Other
// books keep the review days of their learned words.

#include "tools/api_stand_in/wordbook_sample_data.h"

#include "platform/json/json.h"

#include <functional>

namespace movra::tools {

inline constexpr qint64 kUnitReviewSampleBook = 104;

// The data of "userDailyLearn/getReviewDateList".
platform::Json unitReviewSampleDays();

// The data of "userDailyLearn/getReviewList" for `studyDay` from `cursor`
// (the count of the day's words already sent): a day that is none of the
// three has no words. `row` gives a word's list row, `reviewed` whether it
// was reviewed.
platform::Json unitReviewSamplePage(const WordbookSampleData &data, qint64 studyDay, qint64 cursor,
                                    std::size_t pageSize, const std::function<platform::Json(const SampleWord &)> &row,
                                    const std::function<bool(qint64)> &reviewed);

} // namespace movra::tools

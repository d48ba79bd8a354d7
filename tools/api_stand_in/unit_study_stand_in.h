#pragma once

// The unit study side of the wordbook stand-in: the first answer of a visit
// (the units, with one unit without courseId last, and the first page of the
// asked unit or the first one) and the status filter of unit word pages.
// Filter values: 0 all, 1 not learned, 2 learned, 3 mastered, 5 collected;
// any other value lists every word.

#include "tools/api_stand_in/wordbook_sample_data.h"

#include "platform/json/json.h"

#include <functional>
#include <vector>

namespace movra::tools {

class UnitStudyStandIn
{
public:
    UnitStudyStandIn() = delete;

    // The name of the unit without courseId.
    static constexpr const char *kUnitWithoutId = "Starter";

    using WordTest = std::function<bool(const SampleWord &)>;

    static std::vector<const SampleWord *> filtered(const std::vector<const SampleWord *> &words, qint64 wordsType,
                                                    const WordTest &learned, const WordTest &mastered,
                                                    const WordTest &collected);
    // {bookCourseDtoList, bookCourseWordsListPageDto}.
    static platform::Json indexInit(const std::vector<SampleUnit> &units, platform::Json firstPage);
    // The unit the first page shows: the asked one when listed, else the first.
    static qint64 shownCourseId(const std::vector<SampleUnit> &units, qint64 askedCourseId);
};

} // namespace movra::tools

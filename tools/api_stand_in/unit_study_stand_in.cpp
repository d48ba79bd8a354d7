/*
 * Filters a unit's words by learning status and builds the first answer of a visit. The functions
 * keep no state: the status tests and the finished first page come from the caller. shownCourseId
 * names the unit that page shows, so its result is needed before the page is made and given to
 * indexInit.
 */
#include "tools/api_stand_in/unit_study_stand_in.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

// Copies pointers, not words, so the result keeps the input order and is valid only as long as the
// caller's words are.
std::vector<const SampleWord *> UnitStudyStandIn::filtered(const std::vector<const SampleWord *> &words,
                                                           qint64 wordsType, const WordTest &learned,
                                                           const WordTest &mastered, const WordTest &collected)
{
    const auto keeps = [&](const SampleWord &word) {
        switch (wordsType) {
        case 1:
            return !learned(word);
        case 2:
            return learned(word);
        case 3:
            return mastered(word);
        case 5:
            return collected(word);
        default:
            return true;
        }
    };
    std::vector<const SampleWord *> kept;
    std::copy_if(words.begin(), words.end(), std::back_inserter(kept),
                 [&](const SampleWord *word) { return keeps(*word); });
    return kept;
}

Json UnitStudyStandIn::indexInit(const std::vector<SampleUnit> &units, Json firstPage)
{
    Json courses = Json::array();
    for (const SampleUnit &unit : units)
        courses.push_back(Json{{"courseId", unit.courseId}, {"courseName", unit.courseName}});
    // Added even when `units` is empty. The courseId key is left out altogether, not set to null
    // or 0.
    courses.push_back(Json{{"courseName", kUnitWithoutId}});
    return Json{{"bookCourseDtoList", std::move(courses)}, {"bookCourseWordsListPageDto", std::move(firstPage)}};
}

qint64 UnitStudyStandIn::shownCourseId(const std::vector<SampleUnit> &units, qint64 askedCourseId)
{
    const bool listed = std::any_of(units.begin(), units.end(),
                                    [&](const SampleUnit &unit) { return unit.courseId == askedCourseId; });
    // front() needs at least one unit, so with an empty list the asked id goes back unchanged.
    return listed || units.empty() ? askedCourseId : units.front().courseId;
}

} // namespace movra::tools

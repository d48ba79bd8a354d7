/*
 * Maps the cover switch's segment to a mode and looks up the shown unit.
 */
#include "features/wordbook/unit_study/unit_study_state.h"

namespace movra::features::wordbook::unit_study {

CoverMode coverModeAt(int segment)
{
    switch (segment) {
    case 1:
        return CoverMode::coverChinese;
    case 2:
        return CoverMode::coverEnglish;
    default:
        return CoverMode::none;
    }
}

std::optional<BookCourseBean> UnitStudyState::currentCourse() const
{
    // With no courses the default index 0 fails too, since 0 >= 0; the result is then empty.
    if (currentCourseIndex < 0 || currentCourseIndex >= static_cast<int>(courses.size()))
        return std::nullopt;
    return courses[static_cast<std::size_t>(currentCourseIndex)];
}

} // namespace movra::features::wordbook::unit_study

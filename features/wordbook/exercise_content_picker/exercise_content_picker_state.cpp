/*
 * Maps route numbers to exercise types and answers the small questions the picker asks of its
 * state.
 */
#include "features/wordbook/exercise_content_picker/exercise_content_picker_state.h"

#include <array>

namespace movra::features::wordbook::exercise_content_picker {

std::optional<ExerciseContentPickerType> exerciseContentPickerTypeFromValue(qint64 value)
{
    using T = ExerciseContentPickerType;
    static constexpr std::array kTypes{T::dictation, T::chineseWordChoice,   T::audioMeaningChoice,
                                       T::englishMeaningChoice, T::spelling, T::walkman,
                                       T::pdfExport, T::candyRush,           T::translation,
                                       T::pronunciationAssessment};
    // The enum has gaps, so a plain cast would let through numbers that name no type: 7 gives
    // walkman, 6 gives none. A new enum value must be added to this table too.
    for (const T type : kTypes) {
        if (static_cast<qint64>(type) == value)
            return type;
    }
    return std::nullopt;
}

// Collected afresh on each call. With words 11 (checked) and 12 in the first unit and 11 (checked)
// in the second, the result is 11, 11: repeats stay.
std::vector<qint64> ExerciseContentPickerState::selectedWordIds() const
{
    std::vector<qint64> ids;
    for (const auto &course : courseList) {
        for (const auto &word : course.words) {
            if (word.checked)
                ids.push_back(word.wordsBasicId);
        }
    }
    return ids;
}

qint64 ExerciseContentPickerState::currentCourseId() const
{
    return courseList.empty() ? 0 : courseList.front().courseId;
}

const ExerciseContentPickerActionResult &ExerciseContentPickerActionResult::empty()
{
    // One shared object that lives until the program ends, so the returned reference stays valid.
    static const ExerciseContentPickerActionResult kEmpty;
    return kEmpty;
}

} // namespace movra::features::wordbook::exercise_content_picker

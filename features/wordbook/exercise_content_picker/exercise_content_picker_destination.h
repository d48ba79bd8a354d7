#pragma once

// The exercise page a confirmed choice opens: the route record of the
// navigation's exercise type, filled from the navigation, as the location to
// push. Each record writes its own query (the choice practice every key,
// the others without zeros, modal and the normal order); slsHome goes only
// to candy rush, the English-Chinese selection and the pronunciation test.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_state.h"

#include <QString>

namespace movra::features::wordbook::exercise_content_picker {

QString exerciseDestinationLocation(const ExerciseContentPickerNavigation &navigation);

} // namespace movra::features::wordbook::exercise_content_picker

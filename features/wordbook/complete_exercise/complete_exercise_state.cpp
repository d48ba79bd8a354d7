/*
 * Makes the changed copy for a one-word update and leaves the current state untouched; an index
 * past the end yields an equal copy.
 */
#include "features/wordbook/complete_exercise/complete_exercise_state.h"

#include <utility>

namespace movra::features::wordbook::complete_exercise {

CompleteExerciseState CompleteExerciseState::patched(std::size_t index, CompleteExerciseWordBean word) const
{
    CompleteExerciseState next = *this;
    if (index < next.words.size())
        next.words[index] = std::move(word);
    return next;
}

} // namespace movra::features::wordbook::complete_exercise

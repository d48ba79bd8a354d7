#pragma once

// Loads a spelling exercise's words for its source and prepares the current
// word for the active mode; keeps nothing between calls.

#include "features/wordbook/spell_exercise/spell_exercise_state.h"

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>
#include <memory>

namespace movra::features::wordbook {
class SpellExerciseRepositoryMixin;
}

namespace movra::features::wordbook::spell_exercise {

class SpellExerciseLoader
{
public:
    // A number in 0..bound, uniformly.
    using RandomSource = std::function<std::size_t(std::size_t bound)>;

    // Without a random source, a fresh generator for each shuffle.
    explicit SpellExerciseLoader(std::shared_ptr<SpellExerciseRepositoryMixin> repository,
                                 RandomSource random = {});

    // The stored form, or the default one; never fails.
    static SpellExerciseForm loadForm();
    // Written at once, not awaited.
    static void saveForm(const SpellExerciseForm &form);

    // The words of state.params, then initData; never raises: a failure
    // leaves the words as they were and sets errorMessage
    // (exerciseLoadErrorMessage).
    QCoro::Task<SpellExerciseState> initList(SpellExerciseState state) const;
    // The current word's boxes, options and letters for showCurrentTypeId.
    SpellExerciseState initData(SpellExerciseState state) const;

    // Fisher-Yates from the last index down.
    static void shuffle(std::vector<SpellLetterTile> &tiles, const RandomSource &random);

private:
    std::shared_ptr<SpellExerciseRepositoryMixin> repository_;
    RandomSource random_;
};

} // namespace movra::features::wordbook::spell_exercise

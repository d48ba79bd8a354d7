#pragma once

// Loads a dictation's words for its source through the shared exercise-word
// table (spellFlg 0 everywhere), and keeps the pupil's setting. Holds nothing
// between calls.

#include "features/wordbook/word_dictation/data/word_dictation_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook {
class SpellExerciseRepositoryMixin;
}

namespace movra::features::wordbook::word_dictation {

class WordDictationLoader
{
public:
    explicit WordDictationLoader(std::shared_ptr<SpellExerciseRepositoryMixin> repository);

    // The stored setting, or the default one; never fails.
    static DictationForm loadForm();
    // Written at once, not awaited.
    static void saveForm(const DictationForm &form);

    // The words of state.params; never raises: a failure leaves the words as
    // they were and sets errorMessage (exerciseLoadErrorMessage).
    QCoro::Task<WordDictationState> initList(WordDictationState state) const;

private:
    std::shared_ptr<SpellExerciseRepositoryMixin> repository_;
};

} // namespace movra::features::wordbook::word_dictation

#pragma once

// The exercise summary's state, replaced as a whole on every change.

#include "features/wordbook/complete_exercise/complete_exercise_word_bean.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::complete_exercise {

struct CompleteExerciseState
{
    // Entries of "wordsIdList", numbers or not.
    qint64 num = 0;
    QString times;
    // 1 shows the know column.
    qint64 showKnow = 1;
    // The listed words in stored order.
    std::vector<CompleteExerciseWordBean> words;

    bool operator==(const CompleteExerciseState &) const = default;

    bool showsKnowColumn() const { return showKnow == 1; }
    // A copy with the word at `index` replaced.
    CompleteExerciseState patched(std::size_t index, CompleteExerciseWordBean word) const;
};

} // namespace movra::features::wordbook::complete_exercise

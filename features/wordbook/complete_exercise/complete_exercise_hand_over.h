#pragma once

// What the finished exercise left in the study-selection storage for the
// summary, and the server's end statuses laid over it. Bad data never
// raises: an unreadable word list lists nothing (with a debug line), while
// the practised-word count still counts every stored id.

#include "features/wordbook/complete_exercise/complete_exercise_word_bean.h"

#include "features/wordbook/data/repositories/fast_learning_repository_mixin.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace movra::features::wordbook::complete_exercise {

struct CompleteExerciseHandOver
{
    // Entries of "wordsIdList".
    qint64 num = 0;
    // The stored words whose id is one of those entries, in stored order.
    std::vector<CompleteExerciseWordBean> words;
};

// The words of a "wordsList" text: none for an empty text; throws when the
// text is no JSON array or an element does not read as a word.
std::vector<CompleteExerciseWordBean> decodeCompleteExerciseWords(const QString &text);

// Reads "wordsIdList" and "wordsList".
CompleteExerciseHandOver readCompleteExerciseHandOver();
// The same over given values (a missing list or text counts as empty).
CompleteExerciseHandOver completeExerciseHandOverOf(const QStringList &ids, const QString &wordsText);

// Each word's collect and wrong-book status from its entry in `map` where
// the entry has one; the stored value otherwise.
std::vector<CompleteExerciseWordBean> withEndStatuses(std::vector<CompleteExerciseWordBean> words,
                                                      const FastQuestionsEndMap &map);

} // namespace movra::features::wordbook::complete_exercise

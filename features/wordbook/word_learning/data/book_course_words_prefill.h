#pragma once

// The word-learning prefill of a unit word list (unit study, the learning
// record list, the course-text word tab).

#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "features/wordbook/data/models/book_course_words_beans.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct BookCourseWordsPrefillX
{
    // None for an index outside the list or a word without id or name; else
    // WordLearningPrefill::of the word at `index`, with one tab per word.
    static std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<BookCourseWordsListBean> &words,
                                                                    qint64 index);
};

} // namespace movra::features::wordbook

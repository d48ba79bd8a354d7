#pragma once

// The word-learning prefill of the favourites' or wrong words' loaded words.

#include "features/wordbook/my_book/data/word_book_word_item.h"

#include "features/wordbook/word_learning/data/word_learning_params.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook::my_book {

struct SavedWordbookPrefillX
{
    // None for an index outside the list; else WordLearningPrefill::of the
    // word at `index` with its masterStatus, one tab per word.
    static std::optional<WordLearningPrefill> toWordLearningPrefill(const std::vector<WordBookWordItem> &items,
                                                                    qint64 index);
};

} // namespace movra::features::wordbook::my_book

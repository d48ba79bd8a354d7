#pragma once

// The syllable pieces of a review word as the word views and word learning
// take them.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include "shared/models/words_syllable_split_data_bean.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook::unit_review {

// One piece per piece, in order, without the phonics lists; none for none.
std::optional<std::vector<shared::WordsSyllableSplitDataBean>>
mapReviewSyllableParts(const std::optional<std::vector<BookUnitWordsSyllableSplitDataBean>> &pieces);

} // namespace movra::features::wordbook::unit_review

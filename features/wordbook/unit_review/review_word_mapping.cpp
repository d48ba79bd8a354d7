/*
 * Copies the letter and symbol fields of each syllable piece from the wordbook's bean into the
 * shared one that the word rows and the word-learning prefill use.
 */
#include "features/wordbook/unit_review/review_word_mapping.h"

namespace movra::features::wordbook::unit_review {

std::optional<std::vector<shared::WordsSyllableSplitDataBean>>
mapReviewSyllableParts(const std::optional<std::vector<BookUnitWordsSyllableSplitDataBean>> &pieces)
{
    // A missing list stays missing instead of turning empty, so a caller can pick its own
    // fallback.
    if (!pieces)
        return std::nullopt;
    std::vector<shared::WordsSyllableSplitDataBean> mapped;
    mapped.reserve(pieces->size());
    for (const BookUnitWordsSyllableSplitDataBean &piece : *pieces) {
        shared::WordsSyllableSplitDataBean part;
        part.letterSymbol = piece.letterSymbol;
        part.letterVoice = piece.letterVoice;
        part.wordsLetter = piece.wordsLetter;
        part.wordsSymbolColor = piece.wordsSymbolColor;
        mapped.push_back(std::move(part));
    }
    return mapped;
}

} // namespace movra::features::wordbook::unit_review

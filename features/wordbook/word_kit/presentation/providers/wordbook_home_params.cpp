/*
 * Derives the section providers' key from a textbook: autoId 12, no bookType and stageType 3 give
 * {12, 1, 3}; a present type is kept, even 0.
 */
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_params.h"

#include "features/wordbook/data/models/catalogue_beans.h"

namespace movra::features::wordbook {

std::optional<WordbookHomeDataParams> wordbookHomeParamsOf(const TextbookEnglishBean &book)
{
    if (!book.autoId || *book.autoId <= 0)
        return std::nullopt;
    return WordbookHomeDataParams{*book.autoId, book.bookType.value_or(1), book.stageType.value_or(1)};
}

} // namespace movra::features::wordbook

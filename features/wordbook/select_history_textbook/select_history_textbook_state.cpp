/*
 * Turns one page's two parallel lists into a map in a single pass over the progress entries.
 */
#include "features/wordbook/select_history_textbook/select_history_textbook_state.h"

namespace movra::features::wordbook::select_history_textbook {

std::map<qint64, HomeBookInfoBean> pairHistoryProgress(const std::vector<TextbookEnglishBean> &books,
                                                       const std::vector<HomeBookInfoBean> &progress)
{
    std::map<qint64, HomeBookInfoBean> paired;
    for (std::size_t i = 0; i < progress.size(); ++i) {
        const HomeBookInfoBean &entry = progress[i];
        // With books 7 and 9, an entry without an id lands under 7 by position; a second entry
        // naming 7 replaces it; a third without an id finds no books[2] and is dropped.
        std::optional<qint64> bookId = entry.bookId;
        if (!bookId && i < books.size())
            bookId = books[i].autoId.value_or(0);
        if (bookId)
            paired.insert_or_assign(*bookId, entry);
    }
    return paired;
}

} // namespace movra::features::wordbook::select_history_textbook

/*
 * Finds the starting position by a linear search, with 0 as the answer whenever nothing matches.
 */
#include "features/wordbook/shared/exercise_start_index.h"

namespace movra::features::wordbook {

int exerciseStartIndex(const std::vector<UserBookWordsStudyItemBean> &words, qint64 startWordId)
{
    if (startWordId == 0)
        return 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A word without an id reads as 0, which cannot match because a startWordId of 0 has
        // already returned.
        if (words[i].autoId.value_or(0) == startWordId)
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace movra::features::wordbook

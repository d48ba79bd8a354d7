/*
 * Turns the cover switch's position into the word show type; 0, a negative number or 3 and above
 * all end in the default case.
 */
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_state.h"

namespace movra::features::reading::vocabulary_progress_list {

wordbook::WordShowType progressListShowTypeOf(int switchIndex)
{
    switch (switchIndex) {
    case 1:
        return wordbook::WordShowType::coverChinese;
    case 2:
        return wordbook::WordShowType::coverEnglish;
    default:
        return wordbook::WordShowType::all;
    }
}

} // namespace movra::features::reading::vocabulary_progress_list

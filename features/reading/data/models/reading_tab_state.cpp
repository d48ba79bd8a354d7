/*
 * Overrides two defaults for the signed-out state; the grade and module choices keep their initial
 * values.
 */
#include "features/reading/data/models/reading_tab_state.h"

namespace movra::features::reading {

ReadingTabState ReadingTabState::signedOut()
{
    ReadingTabState state;
    state.isLogin = false;
    // Ready data, though empty.
    state.displayBookList = platform::AsyncValue<std::vector<TextbookEnglishBean>>::data({});
    return state;
}

} // namespace movra::features::reading

#pragma once

// Applies a change the server has confirmed to the state of a self-created
// textbook. Pure: no request, and no field changes but the one named. An
// index or target out of range leaves the state as it was.

#include "features/wordbook/book_contents/book_contents_state.h"

#include <QString>

namespace movra::features::wordbook::book_contents {

// The wire codes of the editing requests.
enum class SelfTextbookMove : int { up = 1, down = 2 };
inline constexpr int kSelfTextbookRenameUnit = 1;
inline constexpr int kSelfTextbookRenamePage = 2;

class SelfTextbookStateEditor
{
public:
    SelfTextbookStateEditor() = delete;

    static BookContentsState removeUnit(const BookContentsState &state, int unitIndex);
    // direction 1 one place up (towards 0), anything else one place down.
    static BookContentsState moveUnit(const BookContentsState &state, int direction, int unitIndex);
    static BookContentsState movePage(const BookContentsState &state, int direction, int pageIndex, int unitIndex);
    // Clears editingUnitIndex.
    static BookContentsState renameUnit(const BookContentsState &state, int unitIndex, const QString &name);
    // Clears both page-editing indexes.
    static BookContentsState renamePage(const BookContentsState &state, const QString &name, int pageIndex,
                                        int unitIndex);
};

} // namespace movra::features::wordbook::book_contents

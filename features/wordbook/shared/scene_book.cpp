/*
 * Chooses which of a source's two book ids is studied.
 */
#include "features/wordbook/shared/scene_book.h"

namespace movra::features::wordbook {

qint64 sceneBookIdOf(router::FastSelectType selectType, qint64 bookId, qint64 selfBookId)
{
    // A scene source with bookId 5 studies 9 when selfBookId is 9, and 5 when it is 0.
    return selectType == router::FastSelectType::scene && selfBookId != 0 ? selfBookId : bookId;
}

} // namespace movra::features::wordbook

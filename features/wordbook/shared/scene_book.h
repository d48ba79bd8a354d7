#pragma once

#include "router/route_enums.h"

#include <QtGlobal>

namespace movra::features::wordbook {

// The book a source studies: a scene source with its own scene book
// (a non-zero selfBookId) studies that book, every other source its bookId.
qint64 sceneBookIdOf(router::FastSelectType selectType, qint64 bookId, qint64 selfBookId);

// `params` with its bookId chosen by sceneBookIdOf.
template <class Params>
Params withSceneBook(Params params)
{
    params.bookId = sceneBookIdOf(params.selectType, params.bookId, params.selfBookId);
    return params;
}

} // namespace movra::features::wordbook

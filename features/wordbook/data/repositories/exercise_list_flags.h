#pragma once

#include "platform/json/json.h"

#include <QtGlobal>

namespace movra::features::wordbook {

// The optional flags of the exercise word lists, with their defaults; a
// caller names only those it changes: {.useOptions = 1}.
struct ExerciseListFlags
{
    qint64 spellFlg = 1;
    qint64 useOptions = 0;
    qint64 splitFlag = 1;
};

// `body` with spellFlg, useOptions and splitFlag appended in this order.
platform::Json withExerciseListFlags(platform::Json body, const ExerciseListFlags &flags);

} // namespace movra::features::wordbook

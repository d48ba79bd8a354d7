#pragma once

// The one way from a word-study screen to the word detail page of the word
// on screen.

#include "features/wordbook/word_kit/data/wordbook_navigator.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook {

// Nothing for 0 (no word); otherwise pushes "/wordbook/elaboration" with
// `bookWordId`, completing when that page pops.
QCoro::Task<void> openWordElaboration(WordbookPush push, qint64 wordId);

} // namespace movra::features::wordbook

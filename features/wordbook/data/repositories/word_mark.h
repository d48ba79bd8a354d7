#pragma once

// The collect and master marks of a word and the request that changes one.

#include "core/network/response_base.h"

#include <qcoro/qcorotask.h>

#include <QtGlobal>

namespace movra::features::wordbook {

class WordBookRepository;

enum class WordMark { collect, master };

// Sets `mark` on the word (addCollectWord, masterWordBasic) or, with `set`
// false, cancels it (cancelCollectWord, cancelMasterWordBasic).
QCoro::Task<core::ResponseBase> sendWordMark(WordBookRepository &repository, WordMark mark, bool set,
                                             qint64 wordsBasicId);

} // namespace movra::features::wordbook

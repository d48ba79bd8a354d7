/*
 * Turns a mark and an on/off flag into one of four repository calls and hands back that call's
 * task.
 */
#include "features/wordbook/data/repositories/word_mark.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook {

QCoro::Task<core::ResponseBase> sendWordMark(WordBookRepository &repository, WordMark mark, bool set,
                                             qint64 wordsBasicId)
{
    // Any mark other than collect takes the master path below, so a new enumerator needs its own
    // branch.
    if (mark == WordMark::collect)
        return set ? repository.addCollectWord(wordsBasicId) : repository.cancelCollectWord(wordsBasicId);
    return set ? repository.masterWordBasic(wordsBasicId) : repository.cancelMasterWordBasic(wordsBasicId);
}

} // namespace movra::features::wordbook

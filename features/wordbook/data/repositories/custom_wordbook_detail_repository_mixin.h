#pragma once

// The saved wordbooks: the cursor-paged collected and wrong words, and the
// batch removal from either list.

#include "features/wordbook/data/models/word_list_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <vector>

namespace movra::features::wordbook {

class CustomWordbookDetailRepositoryMixin : public virtual WordBookApi
{
public:
    // {lastCollectId, wordsType, pageSize: 10}; lastCollectId 0 for the first page.
    virtual QCoro::Task<core::DataResponse<UserCollectWordListBean>> getCollectWordsListV2(qint64 lastCollectId,
                                                                                          qint64 wordsType);
    // {lastWrongId, wordsType, pageSize: 10}
    virtual QCoro::Task<core::DataResponse<UserWrongWordListBean>> loadUserWrongWordList(qint64 lastWrongId,
                                                                                        qint64 wordsType);
    // {idList, isAllCheck, type}: type 1 the collected words, 2 the wrong
    // words; isAllCheck 1 when the whole list is selected.
    virtual QCoro::Task<core::ResponseBase> userWordBatchDeletion(std::vector<qint64> idList, qint64 isAllCheck,
                                                                  qint64 type);
};

} // namespace movra::features::wordbook

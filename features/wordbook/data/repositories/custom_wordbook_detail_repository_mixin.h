#pragma once

// The saved and custom wordbooks: the cursor-paged collected and wrong
// words with their batch removal, a custom wordbook's units and words, and
// the share text of a self textbook.

#include "features/wordbook/data/models/custom_wordbook_beans.h"
#include "features/wordbook/data/models/word_list_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <optional>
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

    // {bookId}: the message to show; data must be a text (JsonTypeError otherwise).
    virtual QCoro::Task<core::DataResponse<QString>> addTextBookShare(qint64 bookId);

    // {bookId}
    virtual QCoro::Task<core::DataResponse<SelfBookUnitBean>> getSelfBookUnitList(qint64 bookId);
    // {bookId, unitId, startWordsId, pageSize}: startWordsId 0 for the first
    // page, then the last word's wordsBasicId.
    virtual QCoro::Task<core::DataResponse<UserSelfBookWordsListBean>>
    getSelfUnitBookWords(qint64 bookId, qint64 unitId, qint64 startWordsId, qint64 pageSize);
    // {bookId, unitName}
    virtual QCoro::Task<core::ResponseBase> addSelfBookUnit(qint64 bookId, QString unitName);
    // {bookId, unitId, unitName}: the new name.
    virtual QCoro::Task<core::ResponseBase> handleEditSelfBookUnit(qint64 bookId, qint64 unitId, QString unitName);
    // {bookId, unitId, unitName}
    virtual QCoro::Task<core::ResponseBase> deleteUserSelfBookUnitById(qint64 bookId, qint64 unitId,
                                                                       QString unitName);
    // {bookId, unitId, moveType}: 1 up one place, 2 down.
    virtual QCoro::Task<core::ResponseBase> userSelfBookUnitMove(qint64 bookId, qint64 unitId, qint64 moveType);
    // {bookId, unitId, wordsId, moveType}: wordsId is the word's wordsBasicId.
    virtual QCoro::Task<core::ResponseBase> userSelfBookUnitWordsMove(qint64 bookId, qint64 unitId, qint64 wordsId,
                                                                      qint64 moveType);
    // {bookId, bookName (only when given), bookCover (only when given)}
    virtual QCoro::Task<core::ResponseBase> handleEditSelfBookBasic(qint64 bookId,
                                                                    std::optional<QString> bookName = std::nullopt,
                                                                    std::optional<QString> bookCover = std::nullopt);
    // {bookId, unitId, wordsBasicId}
    virtual QCoro::Task<core::ResponseBase> handleRemoveSelfBookWords(qint64 bookId, qint64 unitId,
                                                                      qint64 wordsBasicId);
    // {selfBookId, unitId, idList, isAllCheck}: isAllCheck 1 when the whole
    // unit is selected.
    virtual QCoro::Task<core::ResponseBase> userSelfWordBatchDeletion(qint64 selfBookId, qint64 unitId,
                                                                      std::vector<qint64> idList, qint64 isAllCheck);
    // {bookId, unitId, wordsName}: the typed words, one a line. Succeeds
    // also when nothing was added; the counts say what happened.
    virtual QCoro::Task<core::DataResponse<UserSelfBookAddBean>> addSelfBookWords(qint64 bookId, qint64 unitId,
                                                                                 QString wordsName);
    // {bookId, wordsName, unitName}: a new unit with the words.
    virtual QCoro::Task<core::DataResponse<UserSelfBookAddBean>>
    addSelfBookUnitAndWords(qint64 bookId, QString wordsName, QString unitName);
};

} // namespace movra::features::wordbook

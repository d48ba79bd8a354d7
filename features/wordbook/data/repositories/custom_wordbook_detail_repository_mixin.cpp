/*
 * Posts the requests behind a pupil's own word books, and the collected and wrong word lists.
 * Calls that read data back go through postData with the expected bean, while plain changes go
 * through postBase and yield only the base response. Most bodies for a unit start from one shared
 * helper and then gain their own fields. Sharing a book is the exception: its reply data is a bare
 * text, so that method waits for the envelope and reads it itself. Values are passed on without
 * range checks.
 */
#include "features/wordbook/data/repositories/custom_wordbook_detail_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;

namespace {

// Gives the two keys common to the unit requests; callers add the rest with body["key"] = value,
// which would overwrite a key already there.
Json selfBookUnitBody(qint64 bookId, qint64 unitId)
{
    return Json{{"bookId", bookId}, {"unitId", unitId}};
}

// Turns the envelope's data into a text and names the kind it met otherwise: a data of 5 throws
// "expected a text, got number". Checking first makes the failure a JsonTypeError instead of the
// JSON library's own error.
QString requireShareText(const Json &data)
{
    if (!data.is_string())
        throw platform::JsonTypeError(std::string("expected a text, got ") + data.type_name());
    return QString::fromStdString(data.get<std::string>());
}

} // namespace

// Pages by the last collect id, and the page size is fixed at 10, so a caller cannot ask for more
// in one call.
QCoro::Task<core::DataResponse<UserCollectWordListBean>>
CustomWordbookDetailRepositoryMixin::getCollectWordsListV2(qint64 lastCollectId, qint64 wordsType)
{
    return postData<UserCollectWordListBean>(
        QStringLiteral("userCollectWordV2/userCollectWordList"),
        Json{{"lastCollectId", lastCollectId}, {"wordsType", wordsType}, {"pageSize", 10}});
}

// Works as getCollectWordsListV2 does, but the position goes under lastWrongId, so the ids of the
// two lists are not interchangeable.
QCoro::Task<core::DataResponse<UserWrongWordListBean>>
CustomWordbookDetailRepositoryMixin::loadUserWrongWordList(qint64 lastWrongId, qint64 wordsType)
{
    return postData<UserWrongWordListBean>(QStringLiteral("userWrongWord/loadUserWrongWordList"),
                                           Json{{"lastWrongId", lastWrongId}, {"wordsType", wordsType}, {"pageSize", 10}});
}

// isAllCheck is a number in the JSON, not true or false, and idList is sent whatever its value.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::userWordBatchDeletion(std::vector<qint64> idList,
                                                                                           qint64 isAllCheck,
                                                                                           qint64 type)
{
    return postBase(QStringLiteral("userCollectWordV2/userWordBatchDeletion"),
                    Json{{"idList", wordIdArray(idList)}, {"isAllCheck", isAllCheck}, {"type", type}});
}

// A coroutine, unlike its neighbours, because it still has work to do after the reply arrives.
QCoro::Task<core::DataResponse<QString>> CustomWordbookDetailRepositoryMixin::addTextBookShare(qint64 bookId)
{
    Json body{{"bookId", bookId}};
    Json envelope = co_await postObject(QStringLiteral("selfTextBook/addTextBookShare"), std::move(body));
    // The converter is handed over as a function, so raw can apply it to the data of the envelope.
    co_return core::DataResponse<QString>::raw(envelope, requireShareText);
}

QCoro::Task<core::DataResponse<SelfBookUnitBean>> CustomWordbookDetailRepositoryMixin::getSelfBookUnitList(qint64 bookId)
{
    return postData<SelfBookUnitBean>(QStringLiteral("userSelfBookV2/getSelfBookUnitList"), Json{{"bookId", bookId}});
}

// Here the caller sets both the starting word and the page size, in contrast to the fixed 10 of
// the collected and wrong lists.
QCoro::Task<core::DataResponse<UserSelfBookWordsListBean>>
CustomWordbookDetailRepositoryMixin::getSelfUnitBookWords(qint64 bookId, qint64 unitId, qint64 startWordsId,
                                                          qint64 pageSize)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["startWordsId"] = startWordsId;
    body["pageSize"] = pageSize;
    return postData<UserSelfBookWordsListBean>(QStringLiteral("userSelfBookV2/getSelfBookWords"), std::move(body));
}

// No unitId is sent: the new unit is described by its book and its name alone.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::addSelfBookUnit(qint64 bookId, QString unitName)
{
    return postBase(QStringLiteral("userSelfBookV2/addSelfBookUnit"),
                    Json{{"bookId", bookId}, {"unitName", unitName.toStdString()}});
}

QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::handleEditSelfBookUnit(qint64 bookId,
                                                                                            qint64 unitId,
                                                                                            QString unitName)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["unitName"] = unitName.toStdString();
    return postBase(QStringLiteral("userSelfBookV2/editSelfBookUnit"), std::move(body));
}

// The body has the same three fields as in handleEditSelfBookUnit, name included. Only the route
// makes it a deletion, so take care when copying either method.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::deleteUserSelfBookUnitById(qint64 bookId,
                                                                                                qint64 unitId,
                                                                                                QString unitName)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["unitName"] = unitName.toStdString();
    return postBase(QStringLiteral("userSelfBookV2/deleteUserSelfBookUnitById"), std::move(body));
}

// moveType is passed on as it came; its values get no meaning here.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::userSelfBookUnitMove(qint64 bookId, qint64 unitId,
                                                                                          qint64 moveType)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["moveType"] = moveType;
    return postBase(QStringLiteral("userSelfBookV2/userSelfBookUnitMove"), std::move(body));
}

// Four qint64 arguments in a row: book, unit, word, move type. A wrong order compiles and would
// address another unit or word.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::userSelfBookUnitWordsMove(qint64 bookId,
                                                                                               qint64 unitId,
                                                                                               qint64 wordsId,
                                                                                               qint64 moveType)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["wordsId"] = wordsId;
    body["moveType"] = moveType;
    return postBase(QStringLiteral("userSelfBookV2/userSelfBookUnitWordsMove"), std::move(body));
}

QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::handleEditSelfBookBasic(
    qint64 bookId, std::optional<QString> bookName, std::optional<QString> bookCover)
{
    // An absent value leaves its key out, while an empty text is sent as "". For book 5 with the
    // name "Animals" and no cover, the body is {"bookId":5,"bookName":"Animals"}; with neither,
    // the bookId is still posted alone.
    Json body{{"bookId", bookId}};
    if (bookName)
        body["bookName"] = bookName->toStdString();
    if (bookCover)
        body["bookCover"] = bookCover->toStdString();
    return postBase(QStringLiteral("userSelfBookV2/editSelfBookBasic"), std::move(body));
}

// The word goes under wordsBasicId here but under wordsId in userSelfBookUnitWordsMove, so keep
// the two keys apart.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::handleRemoveSelfBookWords(qint64 bookId,
                                                                                               qint64 unitId,
                                                                                               qint64 wordsBasicId)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["wordsBasicId"] = wordsBasicId;
    return postBase(QStringLiteral("userSelfBookV2/removeSelfBookWords"), std::move(body));
}

// This route names the book selfBookId, not bookId, which is why the shared helper does not fit
// and the body is written out.
QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::userSelfWordBatchDeletion(
    qint64 selfBookId, qint64 unitId, std::vector<qint64> idList, qint64 isAllCheck)
{
    return postBase(QStringLiteral("userSelfBookV2/userSelfWordBatchDeletion"),
                    Json{{"selfBookId", selfBookId},
                         {"unitId", unitId},
                         {"idList", wordIdArray(idList)},
                         {"isAllCheck", isAllCheck}});
}

QCoro::Task<core::DataResponse<UserSelfBookAddBean>>
CustomWordbookDetailRepositoryMixin::addSelfBookWords(qint64 bookId, qint64 unitId, QString wordsName)
{
    Json body = selfBookUnitBody(bookId, unitId);
    body["wordsName"] = wordsName.toStdString();
    return postData<UserSelfBookAddBean>(QStringLiteral("userSelfBookV2/addSelfBookWords"), std::move(body));
}

// The new unit has no id to send, so its name takes that place. wordsName comes before unitName
// and both are texts, so a swap would compile and exchange the two.
QCoro::Task<core::DataResponse<UserSelfBookAddBean>>
CustomWordbookDetailRepositoryMixin::addSelfBookUnitAndWords(qint64 bookId, QString wordsName, QString unitName)
{
    return postData<UserSelfBookAddBean>(
        QStringLiteral("userSelfBookV2/addSelfBookUnitAndWords"),
        Json{{"bookId", bookId}, {"wordsName", wordsName.toStdString()}, {"unitName", unitName.toStdString()}});
}

} // namespace movra::features::wordbook

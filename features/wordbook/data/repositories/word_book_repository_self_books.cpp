// The self-textbook and custom-wordbook operations of the repository.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "shared/utils/textbook_unit_gateway.h"

namespace movra::features::wordbook {

using platform::Json;

namespace {

// The type of delUserSelfTextBookUnitPage that deletes a unit.
constexpr qint64 kDeleteSelfTextBookUnit = 1;

// Shared by deleteSelfTextBook and topSelfTextBook, so a change to the key or an added field
// reaches both requests. For book 42 the body holds bookId 42 and nothing else.
Json selfTextBookIdBody(qint64 bookId)
{
    return Json{{"bookId", bookId}};
}

} // namespace

QCoro::Task<core::ResponseBase> WordBookRepository::deleteSelfTextBook(qint64 bookId)
{
    return postBase(QStringLiteral("userSelfTextBook/deleteSelfTextBook"), selfTextBookIdBody(bookId));
}

// Sends the same body as deleteSelfTextBook; the path alone separates moving a book to the top
// from deleting it, so take care when copying either one.
QCoro::Task<core::ResponseBase> WordBookRepository::topSelfTextBook(qint64 bookId)
{
    return postBase(QStringLiteral("userSelfTextBook/topSelfTextBook"), selfTextBookIdBody(bookId));
}

// toStdString gives UTF-8, so names outside ASCII survive. The name isn't trimmed or checked here:
// an empty one is sent as an empty string.
QCoro::Task<core::ResponseBase> WordBookRepository::addUserSelfTextBookUnit(qint64 bookId, QString unitName)
{
    return postBase(QStringLiteral("userSelfTextBook/addUserSelfTextBookUnit"),
                    Json{{"bookId", bookId}, {"unitName", unitName.toStdString()}});
}

QCoro::Task<core::ResponseBase> WordBookRepository::delUserSelfTextBookUnitPage(qint64 autoId)
{
    // The gateway is a local, so this method has to be a coroutine: the frame keeps the gateway
    // alive until the awaited request has finished. Returning the gateway's task directly would
    // destroy the gateway first.
    shared::TextbookUnitGateway gateway(client());
    co_return co_await gateway.delUserSelfTextBookUnitPage(autoId, kDeleteSelfTextBookUnit);
}

// All three arguments are qint64, so swapped ones still compile. The order here is book, unit,
// type, while topSelfTextBookPage takes page, unit, type and sends no book id.
QCoro::Task<core::ResponseBase> WordBookRepository::topSelfTextBookUnit(qint64 bookId, qint64 unitId, qint64 type)
{
    return postBase(QStringLiteral("userSelfTextBook/topSelfTextBookUnit"),
                    Json{{"bookId", bookId}, {"unitId", unitId}, {"type", type}});
}

QCoro::Task<core::ResponseBase> WordBookRepository::topSelfTextBookPage(qint64 pageId, qint64 unitId, qint64 type)
{
    return postBase(QStringLiteral("userSelfTextBook/topSelfTextBookPage"),
                    Json{{"pageId", pageId}, {"unitId", unitId}, {"type", type}});
}

// The type comes from the caller and is forwarded as it is, unlike the delete request above, which
// fixes it to the unit value.
QCoro::Task<core::ResponseBase> WordBookRepository::updateSelfTextBookUnit(qint64 autoId, QString name, qint64 type)
{
    return postBase(QStringLiteral("userSelfTextBook/updateSelfTextBookUnit"),
                    Json{{"autoId", autoId}, {"name", name.toStdString()}, {"type", type}});
}

QCoro::Task<core::ResponseBase> WordBookRepository::addSelfBook(QString bookName)
{
    // The client's query builder encodes the name.
    platform::QueryParams query{{QStringLiteral("bookName"), Json(bookName.toStdString())}};
    // The name travels in the query and not in a JSON body, so the raw envelope comes back and is
    // turned into a ResponseBase here, a step the postBase methods don't need.
    Json envelope = co_await getObject(QStringLiteral("userSelfBook/addSelfBook"), std::move(query));
    co_return core::ResponseBase::fromJson(envelope);
}

// bookName is taken by value and moved into the params, so it must not be read after that
// expression.
QCoro::Task<core::ResponseBase> WordBookRepository::updateSelfBook(QString bookName, qint64 bookId)
{
    return postBase(QStringLiteral("userSelfBook/updateSelfBook"),
                    SelfBookParams{.bookName = std::move(bookName), .bookId = bookId}.toJson());
}

// Posts a delete request although its name begins with get, so it must not be treated as a read
// that can be repeated freely.
QCoro::Task<core::ResponseBase> WordBookRepository::getDeleteUserSelfBookById(qint64 bookId)
{
    return postBase(QStringLiteral("userSelfBookV2/deleteUserSelfBookById"), StudyBaseParams{.bookId = bookId}.toJson());
}

// Only bookId is set; the other members of SelfBookWordsParams keep their defaults, and toJson
// decides how those appear in the body.
QCoro::Task<core::ResponseBase> WordBookRepository::topUserSelfWordsBook(qint64 bookId)
{
    return postBase(QStringLiteral("userSelfBook/topUserSelfWordsBook"),
                    SelfBookWordsParams{.bookId = bookId}.toJson());
}

QCoro::Task<core::DataResponse<UserSelfBookDtoResultBean>> WordBookRepository::handleSelfBookList()
{
    return getData<UserSelfBookDtoResultBean>(QStringLiteral("userSelfBookV2/selfBookList"));
}

// Shares its result type with handleSelfBookList but asks a different endpoint, so one can't stand
// in for the other without changing the request.
QCoro::Task<core::DataResponse<UserSelfBookDtoResultBean>> WordBookRepository::selfWordBookData()
{
    return getData<UserSelfBookDtoResultBean>(QStringLiteral("userSelfBook/selfWordBookData"));
}

} // namespace movra::features::wordbook

/*
 * Sends the reading book requests as JSON posts and parses the replies into typed results. The
 * public calls share one private coroutine that posts, picks the reply body and insists on an
 * object, so parsing starts only from an object.
 */
#include "features/reading/data/reading_repository.h"

#include "core/network/api_http_clients.h"
#include "platform/json/json_type_error.h"

namespace movra::features::reading {

ReadingRepository::ReadingRepository(std::shared_ptr<platform::HttpClient> client) : client_(std::move(client)) {}

ReadingRepository::~ReadingRepository() = default;

QCoro::Task<platform::Json> ReadingRepository::postReadingObject(QString path, platform::Json body) const
{
    // This copy keeps the client alive across the await even if the repository is destroyed
    // meanwhile; nothing after it touches a member.
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::HttpResponse response = co_await client->post(std::move(path), std::move(body));
    // A response without data still yields a reply, built by envelopeOf, and it must pass the same
    // object check.
    platform::Json reply = response.data ? std::move(*response.data) : core::ApiHttpClients::envelopeOf(response);
    // An array or a null reply throws here, and the exception reaches the calling method at its
    // co_await.
    if (!reply.is_object())
        throw platform::JsonTypeError(std::string("expected a reply object, got ") + reply.type_name());
    co_return reply;
}

// Fetches one catalogue page per call; haveNextPage in the result tells the caller whether to ask
// for pageNumber + 1.
QCoro::Task<core::DataResponse<BookIndexBean>> ReadingRepository::bookDetailData(qint64 bookId, qint64 pageNumber)
{
    auto posting = postReadingObject(QStringLiteral("read-book-info/bookDetailData"),
                                     platform::Json{{"bookId", bookId}, {"pageNumber", pageNumber}});
    platform::Json envelope = co_await std::move(posting);
    co_return core::DataResponse<BookIndexBean>::fromJson(envelope);
}

// Adding and removing send the same pair of keys, and the reply is read as a bare ResponseBase
// with no typed data.
QCoro::Task<core::ResponseBase> ReadingRepository::addUserReadBookshelf(qint64 readKindType, qint64 textBookId)
{
    auto posting = postReadingObject(QStringLiteral("read-book-info/addUserReadBookshelf"),
                                     platform::Json{{"readKindType", readKindType}, {"textBookId", textBookId}});
    const platform::Json envelope = co_await std::move(posting);
    co_return core::ResponseBase::fromJson(envelope);
}

QCoro::Task<core::ResponseBase> ReadingRepository::deleteUserBookshelf(qint64 readKindType, qint64 textBookId)
{
    auto posting = postReadingObject(QStringLiteral("read-book-info/deleteUserBookshelf"),
                                     platform::Json{{"readKindType", readKindType}, {"textBookId", textBookId}});
    const platform::Json envelope = co_await std::move(posting);
    co_return core::ResponseBase::fromJson(envelope);
}

} // namespace movra::features::reading

/*
 * Turns two textbook calls into HTTP requests and typed results. Each method awaits the client,
 * has ApiHttpClients extract the envelope from the response, then parses that into its return
 * type; exceptions raised on the way reach whoever awaits the task.
 */
#include "shared/utils/textbook_unit_gateway.h"

#include "core/network/api_http_clients.h"

namespace movra::shared {

TextbookUnitGateway::TextbookUnitGateway(std::shared_ptr<platform::HttpClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<core::DataResponse<BookUnitInfoBean>> TextbookUnitGateway::getBookUnitInfo(qint64 bookId)
{
    // A local reference keeps the client alive across the suspension even if the gateway is
    // destroyed meanwhile; nothing after the co_await touches members.
    const std::shared_ptr<platform::HttpClient> client = client_;
    // Named first: GCC 12 mishandles this initialiser inside co_await.
    platform::QueryParams query{{QStringLiteral("bookId"), platform::Json(bookId)}};
    const platform::HttpResponse response =
        co_await client->get(QString::fromLatin1(kBookUnitInfoPath), std::move(query));
    platform::Json envelope = core::ApiHttpClients::envelopeOf(response);
    co_return core::DataResponse<BookUnitInfoBean>::fromJson(envelope);
}

QCoro::Task<core::ResponseBase> TextbookUnitGateway::delUserSelfTextBookUnitPage(qint64 autoId, qint64 type)
{
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::Json body = {{"autoId", autoId}, {"type", type}};
    const platform::HttpResponse response =
        co_await client->post(QString::fromLatin1(kDeleteUnitPagePath), std::move(body));
    co_return core::ResponseBase::fromJson(core::ApiHttpClients::envelopeOf(response));
}

} // namespace movra::shared

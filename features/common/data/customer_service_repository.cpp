/*
 * Asks the API how customer service is reached. Both requests take the same path: send, extract
 * the envelope from the response, parse it into a typed DataResponse. Nothing is caught here, so
 * failures reach the awaiting caller.
 */
#include "features/common/data/customer_service_repository.h"

#include "core/network/api_http_clients.h"

namespace movra::features::common {

CustomerServiceRepository::CustomerServiceRepository(std::shared_ptr<platform::HttpClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<core::DataResponse<PdfMinAppBean>> CustomerServiceRepository::getKfMinAppDataV2()
{
    // Held in the coroutine frame, so the client survives a repository destroyed while the request
    // is pending.
    const std::shared_ptr<platform::HttpClient> client = client_;
    const platform::HttpResponse response = co_await client->get(QStringLiteral("user/getKfMinAppDataV2"));
    platform::Json envelope = core::ApiHttpClients::envelopeOf(response);
    co_return core::DataResponse<PdfMinAppBean>::fromJson(envelope);
}

QCoro::Task<core::DataResponse<GradeVtCodeBean>> CustomerServiceRepository::getActivateAddVtData(qint64 modelType)
{
    const std::shared_ptr<platform::HttpClient> client = client_;
    // haveWx is a constant here; no install check stands behind it.
    platform::Json body{{"modelType", modelType}, {"haveWx", 1}};
    const platform::HttpResponse response =
        co_await client->post(QStringLiteral("user/getActivateAddVtData"), std::move(body));
    platform::Json envelope = core::ApiHttpClients::envelopeOf(response);
    co_return core::DataResponse<GradeVtCodeBean>::fromJson(envelope);
}

} // namespace movra::features::common

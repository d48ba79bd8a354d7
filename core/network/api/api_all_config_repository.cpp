/*
 * Sends requests through the API client and turns the replies into JSON envelopes, converted to
 * the switches or handed back as they are.
 */
#include "core/network/api/api_all_config_repository.h"

#include "core/network/api_http_clients.h"

namespace movra::core {

ApiAllConfigRepository::ApiAllConfigRepository(std::shared_ptr<platform::HttpClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<DataResponse<AllConfigBean>> ApiAllConfigRepository::getAllConfigData()
{
    // Keeps the client alive in the coroutine frame even if this repository goes away during the
    // request.
    const std::shared_ptr<platform::HttpClient> client = client_;
    const platform::HttpResponse response = co_await client->get(QString::fromLatin1(kPath));
    // Needs to be a named, mutable value: fromJson decodes a textual "data" in place.
    platform::Json envelope = ApiHttpClients::envelopeOf(response);
    co_return DataResponse<AllConfigBean>::fromJson(envelope);
}

JudgeShowAiService::Post apiPostJson(std::shared_ptr<platform::HttpClient> client)
{
    return [client = std::move(client)](QString path, platform::Json body) -> QCoro::Task<platform::Json> {
        // The client is copied into the frame: the function may be gone when we resume.
        const std::shared_ptr<platform::HttpClient> keep = client;
        const platform::HttpResponse response = co_await keep->post(std::move(path), std::move(body));
        co_return ApiHttpClients::envelopeOf(response);
    };
}

} // namespace movra::core

/*
 * Posts the version-check parameters to the API and turns the reply's envelope into a typed
 * response. Exceptions from the request or the parsing reach the awaiting caller.
 */
#include "core/update/app_update_repository.h"

#include "core/network/api_http_clients.h"

namespace movra::core {

AppUpdateRepository::AppUpdateRepository(std::shared_ptr<platform::HttpClient> client) : client_(std::move(client)) {}

QCoro::Task<DataResponse<AppUpdateBean>> AppUpdateRepository::check(JudgeAppUpdateParams params)
{
    // The coroutine's own reference keeps the client alive while the post is suspended.
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::Json body = params.toJson();
    if (!params.brand)
        body.erase("brand");
    const platform::HttpResponse response = co_await client->post(QString::fromLatin1(kPath), std::move(body));
    platform::Json envelope = ApiHttpClients::envelopeOf(response);
    co_return DataResponse<AppUpdateBean>::fromJson(envelope);
}

} // namespace movra::core

/*
 * Sends one JSON body to a cloud AI application and returns its typed answer. post checks the
 * address, builds the request around the caller's token, awaits the shared HTTP client and passes
 * the raw bytes through decodeAnswerObject into the bean. The provider builds this client on the
 * AI HTTP client that it watches.
 */
#include "shared/ai/ai_direct_client.h"

#include "core/network/api/api_providers.h"
#include "platform/http/http_client.h"
#include "shared/ai/answer_json.h"

namespace movra::shared {

AiDirectClient::AiDirectClient(std::shared_ptr<platform::HttpClient> aiClient,
                               OutsideAddressPolicy addressPolicy)
    : aiClient_(std::move(aiClient))
    , addressPolicy_(addressPolicy)
{
}

QCoro::Task<AiDirectResponseBean> AiDirectClient::post(platform::Json body, QString token, QString address,
                                                       platform::CancelToken cancelToken)
{
    // The local reference keeps the HTTP client alive across the wait, even if this object is
    // destroyed meanwhile.
    const std::shared_ptr<platform::HttpClient> client = aiClient_;
    platform::HttpRequest request;
    request.method = "POST";
    // A refused address throws here, before the token goes anywhere.
    request.path = addressPolicy_.check(address).toString(QUrl::FullyEncoded);
    request.headers.set("Content-Type", "application/json");
    request.headers.set("Authorization", QByteArray("Bearer ") + token.toUtf8());
    request.body = platform::RawBody{QByteArray::fromStdString(body.dump()), "application/json"};
    request.cancelToken = std::move(cancelToken);
    request.responseType = platform::ResponseType::bytes;
    const platform::HttpResponse response = co_await client->send(std::move(request));
    const platform::Json answer = co_await decodeAnswerObject(response.body);
    co_return AiDirectResponseBean::fromJson(answer);
}

const platform::Provider<std::shared_ptr<AiDirectClient>> aiDirectClientProvider{
    [](platform::Ref &ref) { return std::make_shared<AiDirectClient>(ref.watch(core::aiHttpClientProvider)); },
    {.name = "aiDirectClientProvider"}};

} // namespace movra::shared

/*
 * Turns each account call into one HTTP request and its answer into a typed envelope. A method
 * builds a query or a JSON body, passes it with the client to getEnvelope or postEnvelope, and
 * parses the Json that comes back as a ResponseBase, or as a DataResponse where the caller needs
 * the data. Nothing is caught here, so an exception from the client or from parsing reaches
 * whoever awaits the task. No state is kept between calls.
 */
#include "features/account/data/account_repository.h"

#include "core/network/api_http_clients.h"
#include "core/network/request_signer.h"
#include "platform/http/http_client.h"

namespace movra::features::account {

namespace {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Json;

// The parameters are taken by value because a coroutine keeps them in its own frame; a reference
// to a caller's temporary could dangle once the request is waiting. The copied shared_ptr also
// holds the client until the answer is in.
QCoro::Task<Json> getEnvelope(std::shared_ptr<HttpClient> client, QString path, platform::QueryParams query)
{
    const HttpResponse response = co_await client->get(std::move(path), std::move(query));
    co_return core::ApiHttpClients::envelopeOf(response);
}

// A POST of a JSON body, signed with `token` when one is given.
QCoro::Task<Json> postEnvelope(std::shared_ptr<HttpClient> client, QString path, Json body, QString token = {})
{
    HttpRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.body = std::move(body);
    // With the default empty token no entry is added at all, so the override key is present only
    // when there is a token to sign with.
    if (!token.isEmpty())
        request.extra.insert(QString::fromLatin1(core::RequestSigner::kTokenOverrideKey), token);
    const HttpResponse response = co_await client->send(std::move(request));
    co_return core::ApiHttpClients::envelopeOf(response);
}

} // namespace

AccountRepository::AccountRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}

AccountRepository::~AccountRepository() = default;

QCoro::Task<core::ResponseBase> AccountRepository::getVerificationCode(QString phone)
{
    platform::QueryParams query{{QStringLiteral("phone"), phone.toStdString()}};
    const Json envelope = co_await getEnvelope(client_, QStringLiteral("user/getVerificationCode"), std::move(query));
    co_return core::ResponseBase::fromJson(envelope);
}

// The call to postEnvelope copies client_, and nothing after the co_await touches this object, so
// the parsing step works on the local envelope alone. The other request methods follow the same
// pattern.
QCoro::Task<core::DataResponse<LoginResultBean>> AccountRepository::phoneLogin(LoginParams params)
{
    Json body = params.toJson();
    Json envelope = co_await postEnvelope(client_, QStringLiteral("user/phoneLogin"), std::move(body));
    co_return core::DataResponse<LoginResultBean>::fromJson(envelope);
}

QCoro::Task<core::DataResponse<LoginResultBean>> AccountRepository::oneClickLogin(OneClickLoginParams params)
{
    Json body = params.toJson();
    Json envelope = co_await postEnvelope(client_, QStringLiteral("user/oneClickLogin"), std::move(body));
    co_return core::DataResponse<LoginResultBean>::fromJson(envelope);
}

QCoro::Task<core::DataResponse<AllUserBean>> AccountRepository::getAllUserInfoList(QString domainId, QString token)
{
    // Starts as an explicit object so that the body is {} even when no key is added. An empty id
    // leaves the key out instead of sending an empty string, while an id of "7" gives {"domainId":
    // "7"}.
    Json body = Json::object();
    if (!domainId.isEmpty())
        body["domainId"] = domainId.toStdString();
    Json envelope = co_await postEnvelope(client_, QStringLiteral("childUser/getAllUserInfoList"), std::move(body),
                                          std::move(token));
    co_return core::DataResponse<AllUserBean>::fromJson(envelope);
}

QCoro::Task<core::DataResponse<LoginResultBean>> AccountRepository::changeChildUser(QString domainId,
                                                                                    QString loginDevice,
                                                                                    QString token)
{
    // Unlike getAllUserInfoList, both keys are sent even when their values are empty.
    Json body{{"domainId", domainId.toStdString()}, {"loginDevice", loginDevice.toStdString()}};
    Json envelope = co_await postEnvelope(client_, QStringLiteral("childUser/changeChildUser"), std::move(body),
                                          std::move(token));
    co_return core::DataResponse<LoginResultBean>::fromJson(envelope);
}

QCoro::Task<core::ResponseBase> AccountRepository::addChildUserInfo(AddChildParams params)
{
    Json body = params.toJson();
    const Json envelope = co_await postEnvelope(client_, QStringLiteral("childUser/addChildUserInfo"), std::move(body));
    co_return core::ResponseBase::fromJson(envelope);
}

QCoro::Task<core::ResponseBase> AccountRepository::deleteUser(DeleteUserParams params)
{
    Json body = params.toJson();
    const Json envelope = co_await postEnvelope(client_, QStringLiteral("user/deleteUser"), std::move(body));
    co_return core::ResponseBase::fromJson(envelope);
}

QCoro::Task<core::ResponseBase> AccountRepository::registerAdsUser(QString oaId)
{
    platform::QueryParams query{{QStringLiteral("oaId"), oaId.toStdString()}};
    const Json envelope = co_await getEnvelope(client_, QStringLiteral("userAds/registerAdsUser"), std::move(query));
    co_return core::ResponseBase::fromJson(envelope);
}

QCoro::Task<core::DataResponse<int>> AccountRepository::getAdsVersion(QString oaId)
{
    platform::QueryParams query{{QStringLiteral("oaId"), oaId.toStdString()}};
    Json envelope = co_await getEnvelope(client_, QStringLiteral("userAds/getAdsVersion"), std::move(query));
    // The data of this answer is a bare number and not an object, so raw gets a converter to int
    // instead of relying on a bean type. A 3.7 in data arrives as 3.
    const auto number = [](const Json &data) { return platform::fromJsonValue<int>(data); };
    co_return core::DataResponse<int>::raw(envelope, number);
}

} // namespace movra::features::account

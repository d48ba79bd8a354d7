/*
 * Sends the user detail, menu, profile and dress requests, each as one POST, and returns the typed
 * replies. The two calls without a body await the envelope and parse it here; the others build a
 * JSON body and return the inherited helper's task.
 */
#include "features/my/data/repositories/my_repository.h"

namespace movra::features::my {

using platform::Json;

namespace {

// Keeps absent and empty apart: no text becomes JSON null, while an empty text stays "".
Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

MyRepository::MyRepository(std::shared_ptr<platform::HttpClient> client)
{
    setClient(std::move(client));
}

MyRepository::~MyRepository() = default;

QCoro::Task<MyRepository::Data<LoginResultBean>> MyRepository::getUserDetail()
{
    Json envelope = co_await postWithoutBody(QStringLiteral("user/getUserDetail"));
    co_return Data<LoginResultBean>::fromJson(envelope);
}

QCoro::Task<MyRepository::List<UserCenterMenuBean>> MyRepository::userMenu()
{
    Json envelope = co_await postWithoutBody(QStringLiteral("user/userMenu"));
    co_return List<UserCenterMenuBean>::fromJson(envelope);
}

QCoro::Task<core::ResponseBase> MyRepository::updateUser(UserUpdate update)
{
    return postBase(QStringLiteral("user/update"),
                    Json{{"nickName", textOrNull(update.nickName)}, {"avatarUrl", textOrNull(update.avatarUrl)}});
}

QCoro::Task<core::ResponseBase> MyRepository::upUserAvatar(std::vector<Json> upUserDressParams)
{
    Json list = Json::array();
    // The vector was taken by value, so its elements can be moved out; their order is kept, and an
    // empty vector sends an empty array, not null.
    for (Json &item : upUserDressParams)
        list.push_back(std::move(item));
    return postBase(QStringLiteral("goods-info/upUserAvatar"), Json{{"upUserDressParams", std::move(list)}});
}

QCoro::Task<MyRepository::List<DressItemBean>> MyRepository::getUserDressList(qint64 kindId)
{
    return postList<DressItemBean>(QStringLiteral("goods-info/getUserDressList"), Json{{"kindId", kindId}});
}

} // namespace movra::features::my

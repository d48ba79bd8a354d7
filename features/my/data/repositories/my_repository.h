#pragma once

// The my area's client of the API: the user detail, the menu, the profile
// update and the avatar and frame worn and owned, each one POST. Nothing is
// caught, retried or cached: ResponseError for a failing code or missing
// data, JsonTypeError for a reply that is not an object or a value of the
// wrong kind, transport errors as the client raises them. Get it from
// myRepositoryProvider.
//
// The comments give each body's keys in the order sent; the signer leaves
// null members off the wire.

#include "features/my/data/models/my_beans.h"

#include "features/account/data/account_beans.h"
#include "features/store/data/models/store_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::my {

using account::LoginResultBean;
using store::DressItemBean;

class MyRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;
    template <class T>
    using List = core::ListResponse<T>;

    // The two texts updateUser takes, each null when not given.
    struct UserUpdate
    {
        std::optional<QString> nickName;
        std::optional<QString> avatarUrl;
    };

    explicit MyRepository(std::shared_ptr<platform::HttpClient> client);
    ~MyRepository() override;

    // POST without body.
    virtual QCoro::Task<Data<LoginResultBean>> getUserDetail();
    // POST without body; the entries in the server's order.
    virtual QCoro::Task<List<UserCenterMenuBean>> userMenu();
    // {nickName, avatarUrl}
    virtual QCoro::Task<core::ResponseBase> updateUser(UserUpdate update);
    // {upUserDressParams}: the objects as given.
    virtual QCoro::Task<core::ResponseBase> upUserAvatar(std::vector<platform::Json> upUserDressParams);
    // {kindId}: 3 the owned avatars, 6 the owned frames.
    virtual QCoro::Task<List<DressItemBean>> getUserDressList(qint64 kindId);
};

// Kept for the run; a new repository for every new API client.
inline const platform::Provider<std::shared_ptr<MyRepository>> myRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<MyRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "myRepositoryProvider"}};

} // namespace movra::features::my

#pragma once

#include "features/account/data/account_beans.h"

#include "core/network/api/api_providers.h"
#include "core/network/data_response.h"
#include "core/network/response_base.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>

namespace movra::features::account {

// The account endpoints of the API: one call each, the answer unwrapped into
// its envelope type (ResponseError for a failing code, JsonTypeError for a
// field of the wrong kind). Keeps nothing but the client. The methods are
// virtual so that tests can put a fake in accountRepositoryProvider.
class AccountRepository
{
public:
    explicit AccountRepository(std::shared_ptr<platform::HttpClient> client);
    virtual ~AccountRepository();

    // GET "user/getVerificationCode" ?phone.
    virtual QCoro::Task<core::ResponseBase> getVerificationCode(QString phone);
    // POST "user/phoneLogin" {code, phone}.
    virtual QCoro::Task<core::DataResponse<LoginResultBean>> phoneLogin(LoginParams params);
    // POST "user/oneClickLogin" {appKey, loginDevice, token}.
    virtual QCoro::Task<core::DataResponse<LoginResultBean>> oneClickLogin(OneClickLoginParams params);
    // POST "childUser/getAllUserInfoList" {domainId} ({} for an empty id).
    // A non-empty token signs the request in place of the stored one (a
    // login that is not stored yet).
    virtual QCoro::Task<core::DataResponse<AllUserBean>> getAllUserInfoList(QString domainId, QString token = {});
    // POST "childUser/changeChildUser" {domainId, loginDevice}; the token as
    // for getAllUserInfoList.
    virtual QCoro::Task<core::DataResponse<LoginResultBean>> changeChildUser(QString domainId, QString loginDevice,
                                                                             QString token = {});
    // POST "childUser/addChildUserInfo" {userName}.
    virtual QCoro::Task<core::ResponseBase> addChildUserInfo(AddChildParams params);
    // POST "user/deleteUser" {selectReason}.
    virtual QCoro::Task<core::ResponseBase> deleteUser(DeleteUserParams params);
    // GET "userAds/registerAdsUser" ?oaId.
    virtual QCoro::Task<core::ResponseBase> registerAdsUser(QString oaId);
    // GET "userAds/getAdsVersion" ?oaId; data is any number, truncated.
    virtual QCoro::Task<core::DataResponse<int>> getAdsVersion(QString oaId);

private:
    std::shared_ptr<platform::HttpClient> client_;
};

inline const platform::Provider<std::shared_ptr<AccountRepository>> accountRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<AccountRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "accountRepositoryProvider"}};

} // namespace movra::features::account

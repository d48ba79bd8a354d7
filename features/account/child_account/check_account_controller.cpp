/*
 * Loads a family's accounts through the repository and enters one of them. switchTo() awaits its
 * steps in order: the server's switch, the profile, then the login. A thrown error is logged, and
 * what was already stored is put back unless the new login was published.
 */
#include "features/account/child_account/check_account_controller.h"

#include "features/account/data/account_repository.h"
#include "features/account/data/login_profile.h"

#include "core/auth/auth_notifier.h"
#include "core/device/app_device_info_service.h"
#include "core/logger/app_log.h"
#include "core/user/user_notifier.h"
#include "core/user/user_storage.h"

namespace movra::features::account {

namespace {

// Clears the switching flag however the switch ends.
struct SwitchingFlag
{
    explicit SwitchingFlag(bool &flag) : flag(flag) { flag = true; }
    ~SwitchingFlag() { flag = false; }
    bool &flag;
};

} // namespace

CheckAccountController::CheckAccountController(CheckAccountKey key) : key_(std::move(key)) {}

QCoro::Task<CheckAccountState> CheckAccountController::build()
{
    auto repository = ref().read(accountRepositoryProvider);
    const auto answer = co_await repository->getAllUserInfoList(key_.domainId, key_.loginToken);
    co_return CheckAccountState::fromAnswer(answer.data);
}

QCoro::Task<bool> CheckAccountController::switchTo(UserAccountBean account)
{
    // Declared before the flag below, so that the flag is cleared while this controller still
    // exists.
    auto self = retain();
    if (switching_)
        co_return false;
    const QString domainId = account.domainId.value_or(QString());
    if (domainId.isEmpty())
        co_return false;
    SwitchingFlag flag(switching_);

    // Everything the switch needs is taken before the first wait: the
    // controller may be disposed while the switch runs, which still ends.
    std::shared_ptr<AccountRepository> repository;
    core::UserNotifier *users = nullptr;
    core::AuthNotifier *auth = nullptr;
    // These handles keep the two raw pointers above usable across the waits.
    std::shared_ptr<void> keepUsers;
    std::shared_ptr<void> keepAuth;
    std::optional<core::UserInfo> previousUser;
    core::AuthState previousAuth;
    bool profileStored = false;
    std::exception_ptr failure;
    try {
        repository = ref().read(accountRepositoryProvider);
        users = &ref().read(core::userProvider.notifier());
        auth = &ref().read(core::authProvider.notifier());
        keepUsers = users->retain();
        keepAuth = auth->retain();
        previousUser = ref().read(core::userProvider);
        previousAuth = ref().read(core::authProvider);

        const QString device = co_await core::AppDeviceInfoService::getLoginDevice();
        const auto answer = co_await repository->changeChildUser(domainId, device, key_.loginToken);
        const LoginResultBean &result = answer.data;
        const QString token = result.token.value_or(QString());
        // Nothing is stored yet, so an answer without a token ends here with nothing to undo.
        if (token.isEmpty())
            co_return false;
        const QString answeredDomainId = result.domainId.value_or(QString());

        core::UserInfo profile = profileOf(result);
        // An answer without a domain id falls back to the requested one: asked for "A7" and
        // answered none, the login uses "A7".
        const QString loginDomainId = answeredDomainId.isEmpty() ? domainId : answeredDomainId;
        // Set before the wait, because a setUser() that throws halfway must be undone as well.
        profileStored = true;
        co_await users->setUser(std::move(profile));
        co_await auth->login(loginDomainId, token);
        co_return true;
    } catch (...) {
        // A catch handler may not contain co_await, so the error is kept and the undoing follows
        // after the block.
        failure = std::current_exception();
    }

    core::AppLog::error(QStringLiteral("切换子账号失败: "), failure);
    // The login did not take: the profile of the old login comes back, and
    // so do its stored credentials, which the failed login may have replaced.
    bool loginPublished = false;
    try {
        // A changed auth state means the new login took effect despite the error; the old profile
        // would then no longer match it. If this check throws, the login counts as not published.
        loginPublished = auth && auth->mounted() && auth->state() != previousAuth;
    } catch (...) {
    }
    if (profileStored && !loginPublished) {
        try {
            if (previousUser)
                co_await users->setUser(*previousUser);
            else
                co_await users->clearUser();
            // Without an earlier login that had a token there is nothing to restore, so the stored
            // credentials are cleared.
            if (previousAuth.isLoggedIn && previousAuth.token)
                co_await core::UserStorage::saveCredentials(previousAuth.domainId, *previousAuth.token);
            else
                co_await core::UserStorage::clearCredentials();
        } catch (...) {
            core::AppLog::error(QStringLiteral("恢复账户资料失败"), std::current_exception());
        }
    }
    co_return false;
}

} // namespace movra::features::account

/*
 * Runs the account deletion as one guarded sequence. submit marks the state as submitting, has the
 * repository delete the account, and only after that succeeds clears the caches, the profile and
 * the login. A failed request ends early with the local session untouched, whereas a failed local
 * step does not stop the next one.
 */
#include "features/account/deletion/account_deletion_controller.h"

#include "features/account/data/account_repository.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/cache_cleaner.h"
#include "core/logger/app_log.h"
#include "core/user/user_notifier.h"

namespace movra::features::account {

// The first entry repeats the default of selectReason in AccountDeletionState. Change both
// together, or the initial reason matches none of those offered.
QStringList AccountDeletionState::reasons()
{
    return {QStringLiteral("这是多余账户"), QStringLiteral("安全/隐私顾虑"), QStringLiteral("使用遇到困难"),
            QStringLiteral("无法修改账户"), QStringLiteral("其他")};
}

AccountDeletionState AccountDeletionController::build(platform::Ref &)
{
    return {};
}

void AccountDeletionController::changeReason(QString reason)
{
    AccountDeletionState next = state();
    next.selectReason = std::move(reason);
    setState(std::move(next));
}

void AccountDeletionController::setSubmitting(bool submitting)
{
    // The provider disposes itself once unwatched, so submit can get here after the page has gone;
    // the state is then left alone.
    if (!mounted())
        return;
    AccountDeletionState next = state();
    next.isSubmitting = submitting;
    setState(std::move(next));
}

QCoro::Task<bool> AccountDeletionController::submit()
{
    // Held in the coroutine frame until the end, because setSubmitting still uses this object
    // after the last wait.
    auto self = retain();
    // No wait lies between this check and setSubmitting(true), so a second call made while the
    // first is waiting sees true and returns false.
    if (state().isSubmitting)
        co_return false;
    const QString reason = state().selectReason;
    setSubmitting(true);

    // Taken before the first wait: the page may go while the deletion runs,
    // which still ends.
    core::UserNotifier *users = nullptr;
    core::AuthNotifier *auth = nullptr;
    std::shared_ptr<void> keepUsers;
    std::shared_ptr<void> keepAuth;
    bool deleted = false;
    try {
        auto repository = ref().read(accountRepositoryProvider);
        users = &ref().read(core::userProvider.notifier());
        auth = &ref().read(core::authProvider.notifier());
        keepUsers = users->retain();
        keepAuth = auth->retain();
        DeleteUserParams params{.selectReason = reason};
        co_await repository->deleteUser(std::move(params));
        // Reached only when deleteUser returned without throwing. A failure in the reads above
        // also leaves the flag false, so no local data is cleared unless the server accepted the
        // deletion.
        deleted = true;
    } catch (...) {
        core::AppLog::warning(QStringLiteral("注销账户失败"));
    }
    if (!deleted) {
        setSubmitting(false);
        co_return false;
    }

    // The account is gone on the server: the sign-out goes as far as it can.
    try {
        co_await core::CacheCleaner::clearBusinessCache();
    } catch (...) {
        core::AppLog::error(QStringLiteral("注销后清除缓存失败"), std::current_exception());
    }
    // A QCoro task starts running as soon as it is called, so both steps are under way before
    // either is awaited. Awaiting clearUser first would hold back the logout until the profile was
    // cleared.
    std::optional<QCoro::Task<void>> clearUser;
    std::optional<QCoro::Task<void>> logout;
    try {
        clearUser.emplace(users->clearUser());
    } catch (...) {
        core::AppLog::error(QStringLiteral("注销后清除资料失败"), std::current_exception());
    }
    try {
        logout.emplace(auth->logout());
    } catch (...) {
        core::AppLog::error(QStringLiteral("注销后退出登录失败"), std::current_exception());
    }
    // Empty when the call itself threw, which is already logged. An exception from inside the
    // coroutine surfaces only at the co_await, hence the second try block.
    if (clearUser) {
        try {
            co_await *clearUser;
        } catch (...) {
            core::AppLog::error(QStringLiteral("注销后清除资料失败"), std::current_exception());
        }
    }
    if (logout) {
        try {
            co_await *logout;
        } catch (...) {
            core::AppLog::error(QStringLiteral("注销后退出登录失败"), std::current_exception());
        }
    }
    setSubmitting(false);
    co_return true;
}

} // namespace movra::features::account

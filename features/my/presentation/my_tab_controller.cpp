/*
 * Loads the my tab's menu and user detail, either as a build that follows its watched providers or
 * as a refresh in place. Both paths fetch the detail through loadUserInfo(), which also writes the
 * profile to the current user. A generation from gate_ ties the paths together: each build begins
 * a new one, and work started under an older one may finish but no longer changes shared state.
 */
#include "features/my/presentation/my_tab_controller.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/current_account_provider.h"
#include "core/config/parental_control_storage.h"
#include "core/logger/app_log.h"
#include "core/user/user_notifier.h"
#include "platform/async/wait_all.h"

namespace movra::features::my {

using account::LoginResultBean;

const platform::AsyncNotifierProvider<MyTabController> myTabControllerProvider{{.name = "myTabControllerProvider"}};

QCoro::Task<MyTabState> MyTabController::build()
{
    // Must come before the first suspension: from here on a running refresh fails its isActive()
    // checks.
    const Token generation = gate_.begin();
    // A refresh still running belongs to the superseded build.
    refreshing_ = {};
    const auto repository = ref().watch(myRepositoryProvider);
    ref().watch(core::currentAccountProvider);
    // The login flag alone, so that a new token does not rebuild the tab.
    const bool signedIn = ref().watch(core::isLoggedInProvider);
    // Started before the detail; awaited after it.
    auto menu = repository->userMenu();
    std::optional<LoginResultBean> detail;
    if (signedIn) {
        try {
            auto loading = loadUserInfo(repository, generation);
            detail = co_await std::move(loading);
        } catch (...) {
            // The failure ends here, so the tab can be signed in with an empty userInfo; readers
            // must check for it.
            core::AppLog::operationFailed("MyTabController", "getUserDetail", std::current_exception());
        }
    }
    auto menus = co_await std::move(menu);
    co_return MyTabState{.isLoggedIn = signedIn, .userInfo = std::move(detail), .menuList = std::move(menus.data)};
}

QCoro::Task<void> MyTabController::refresh()
{
    const auto self = retain();
    // A finished refresh counts as none: the next call starts afresh.
    if (!refreshing_.isValid() || refreshing_.isFinished()) {
        // Takes the current generation without beginning a new one, so a refresh never outdates a
        // build.
        refreshingGeneration_ = gate_.generation();
        refreshing_ = platform::SharedFuture<void>(runRefresh(refreshingGeneration_));
    }
    // A copy, because a build may reset refreshing_ while this caller is still waiting.
    const auto flight = refreshing_;
    co_await flight.get();
}

QCoro::Task<void> MyTabController::runRefresh(Token generation)
{
    const auto self = retain();
    // Read, not watched: this runs outside build() and must not add dependencies.
    const auto repository = ref().read(myRepositoryProvider);
    const bool signedIn = ref().read(core::authProvider).isLoggedIn;
    auto menu = repository->userMenu();
    auto detail = loadOptionalUserInfo(repository, signedIn, generation);
    // Both requests are already running. Failures are looked at only after both have ended, so
    // neither is left behind and the old state stays untouched.
    auto waiting = platform::waitAll(std::move(menu), std::move(detail));
    auto [menus, user] = co_await std::move(waiting);
    platform::throwIfAnyFailed(menus, user);
    // A build began during the wait; its result counts, and this one is dropped without an error.
    if (!isActive(gate_, generation))
        co_return;
    setState(platform::AsyncValue<MyTabState>::data(
        MyTabState{.isLoggedIn = signedIn, .userInfo = user.value(), .menuList = menus.value().data}));
}

// Gives waitAll() a second task in either case; signed out it finishes at once without a request.
QCoro::Task<std::optional<LoginResultBean>>
MyTabController::loadOptionalUserInfo(std::shared_ptr<MyRepository> repository, bool signedIn, Token generation)
{
    if (!signedIn)
        co_return std::nullopt;
    auto loading = loadUserInfo(std::move(repository), generation);
    co_return co_await std::move(loading);
}

// Checks the generation after each wait, since a build may begin during the request or while the
// user is stored. An outdated load still returns its detail, and the caller decides whether to use
// it.
QCoro::Task<LoginResultBean> MyTabController::loadUserInfo(std::shared_ptr<MyRepository> repository,
                                                           Token generation)
{
    const auto self = retain();
    auto asking = repository->getUserDetail();
    const LoginResultBean detail = (co_await std::move(asking)).data;
    if (!isActive(gate_, generation))
        co_return detail;
    // Starts from the stored user so that fields not assigned below keep their values.
    core::UserInfo user = ref().read(core::userProvider).value_or(core::UserInfo{});
    user.nickName = detail.nickName;
    user.avatarUrl = detail.avatarUrl;
    user.avatarFrame = detail.avatarFrame;
    user.phone = detail.userPhone;
    // A detail without study data clears the total instead of keeping the former one.
    user.studyDayTotal = detail.studyData ? detail.studyData->studyDayTotal : std::nullopt;
    user.userRole = detail.userRole;
    auto storing = ref().read(core::userProvider.notifier()).setUser(std::move(user));
    co_await std::move(storing);
    if (isActive(gate_, generation))
        syncParentalControl(detail);
    co_return detail;
}

void MyTabController::syncParentalControl(const LoginResultBean &detail)
{
    core::ParentalControlStorage::saveFromUserInfo(detail.parentalStatus, detail.studyJson);
}

} // namespace movra::features::my

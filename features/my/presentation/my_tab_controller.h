#pragma once

// The my tab's state, kept for the run. Built again when the repository,
// the account or the login flag changes: the menu and, signed in, the user
// detail side by side; a failed detail is logged and left out, a failed
// menu fails the build. Every load of a detail copies its profile fields to
// the current user and stores the parental-control settings, each step only
// while the load is still current. refresh() reloads in place, one at a
// time for all callers; a build supersedes it, never the reverse. UI thread.

#include "features/my/presentation/my_tab_state.h"

#include "features/my/data/repositories/my_repository.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/async_notifier.h"
#include "platform/state/async_notifier_provider.h"

#include <memory>

namespace movra::features::my {

class MyTabController : public platform::AsyncNotifier<MyTabState>
{
public:
    QCoro::Task<MyTabState> build() override;

    // Menu and detail again, the state kept until both arrived. Fails with
    // platform::CombinedLoadError when either failed; the state stays.
    QCoro::Task<void> refresh();

private:
    using Token = platform::RequestGate::Token;

    QCoro::Task<void> runRefresh(Token generation);
    // The detail; the current user and parental control updated while
    // `generation` holds. A failure goes to the caller.
    QCoro::Task<account::LoginResultBean> loadUserInfo(std::shared_ptr<MyRepository> repository, Token generation);
    QCoro::Task<std::optional<account::LoginResultBean>> loadOptionalUserInfo(std::shared_ptr<MyRepository> repository,
                                                                              bool signedIn, Token generation);
    static void syncParentalControl(const account::LoginResultBean &detail);

    platform::RequestGate gate_;
    // The refresh in flight and the generation it was started under.
    platform::SharedFuture<void> refreshing_;
    Token refreshingGeneration_ = 0;
};

extern const platform::AsyncNotifierProvider<MyTabController> myTabControllerProvider;

} // namespace movra::features::my

#pragma once

// The check-in popup's week and its check-in. Gone when no popup watches
// it, so every opening loads the week afresh.

#include "features/store/data/models/store_beans.h"

#include "platform/state/async_notifier_provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::store {

class StoreRepository;

class SignInPopupController : public platform::AsyncNotifier<std::vector<WeekCheckInBean>>
{
public:
    // The week in the server's order; empty when the answer holds no list.
    QCoro::Task<std::vector<WeekCheckInBean>> build() override;

    // Checks in for today, then reloads the week. A failed check-in
    // propagates; a failed reload is ignored (the old week stays). Once this
    // controller was disposed or rebuilt the check-in counts without a reload.
    QCoro::Task<void> signIn();

private:
    std::shared_ptr<StoreRepository> repository_;
};

inline const platform::AsyncNotifierProvider<SignInPopupController> signInPopupControllerProvider{
    {.autoDispose = true, .name = "signInPopupControllerProvider"}};

} // namespace movra::features::store

/*
 * Fetches the week through the repository and publishes a fresh one after a check-in. build()
 * stores the repository that signIn() uses later, so it has to run first. Both hold retain()
 * across their awaits, and signIn() publishes only while mounted() is true.
 */
#include "features/store/presentation/check_in_gate/sign_in_popup_controller.h"

#include "features/store/data/repositories/store_repository.h"

#include "core/logger/app_log.h"

#include <utility>

namespace movra::features::store {

namespace {

QCoro::Task<std::vector<WeekCheckInBean>> loadWeek(std::shared_ptr<StoreRepository> repository)
{
    auto loading = repository->loadUserDailyData();
    UserCheckInResultBean week = (co_await std::move(loading)).data;
    co_return week.data.value_or(std::vector<WeekCheckInBean>{});
}

} // namespace

QCoro::Task<std::vector<WeekCheckInBean>> SignInPopupController::build()
{
    auto self = retain();
    repository_ = ref().watch(storeRepositoryProvider);
    auto loading = loadWeek(repository_);
    co_return co_await std::move(loading);
}

QCoro::Task<void> SignInPopupController::signIn()
{
    auto self = retain();
    const std::shared_ptr<StoreRepository> repository = repository_;
    auto checking = repository->userCheckInDaily();
    co_await std::move(checking);
    if (!mounted())
        co_return;
    // The check-in has already gone through here, so a reload error is logged and kept inside;
    // letting it out would make the caller take the check-in for a failed one.
    try {
        auto reloading = loadWeek(repository);
        std::vector<WeekCheckInBean> week = co_await std::move(reloading);
        if (mounted())
            setState(State::data(std::move(week)));
    } catch (...) {
        core::AppLog::operationFailed("SignInPopupController", "loadUserDailyData", std::current_exception());
    }
}

} // namespace movra::features::store

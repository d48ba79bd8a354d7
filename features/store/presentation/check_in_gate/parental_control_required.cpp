/*
 * Answers whether the lock applies, asking the local setting first, then the login state and last
 * the server. The login state and the repository are watched, so a change in either runs the check
 * again.
 */
#include "features/store/presentation/check_in_gate/parental_control_required.h"

#include "features/my/data/repositories/my_repository.h"

#include "core/auth/auth_notifier.h"
#include "core/config/parental_control_storage.h"
#include "core/logger/app_log.h"

namespace movra::features::store {

namespace {

constexpr qint64 kParentalLocked = 3;

QCoro::Task<bool> parentalControlRequired(platform::Ref &ref)
{
    if (core::ParentalControlStorage::type() != core::ParentalControlType::enabled)
        co_return false;
    if (!ref.watch(core::isLoggedInProvider))
        co_return true;
    const std::shared_ptr<my::MyRepository> repository = ref.watch(my::myRepositoryProvider);
    try {
        auto asking = repository->getUserDetail();
        const auto detail = co_await std::move(asking);
        // A superseded run stops here, before its outdated reply can change the local setting.
        if (!ref.isCurrent())
            co_return false;
        // For any other status the answer is the inverse of saveType: stored gives false, not
        // stored gives true.
        if (detail.data.parentalStatus == kParentalLocked)
            co_return true;
        // A lock state that cannot be stored counts as locked.
        co_return !core::ParentalControlStorage::saveType(core::ParentalControlType::disabled);
    } catch (...) {
        core::AppLog::operationFailed("parentalControlRequired", "getUserDetail", std::current_exception());
    }
    // Reached only after a failure: locked while this run is current, false once it is superseded.
    co_return ref.isCurrent();
}

} // namespace

const platform::FutureProvider<bool> parentalControlRequiredProvider{
    parentalControlRequired, {.autoDispose = true, .name = "parentalControlRequiredProvider"}};

} // namespace movra::features::store

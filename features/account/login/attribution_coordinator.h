#pragma once

#include "features/account/data/account_repository.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::account {

// The registration attribution report after a login that created the
// account: the advertising identifier (none on the desktop) goes to
// "userAds/registerAdsUser". Failures are only logged.
class AttributionCoordinator
{
public:
    explicit AttributionCoordinator(std::shared_ptr<AccountRepository> repository);

    QCoro::Task<void> reportRegister();

private:
    std::shared_ptr<AccountRepository> repository_;
};

inline const platform::Provider<std::shared_ptr<AttributionCoordinator>> attributionCoordinatorProvider{
    [](platform::Ref &ref) { return std::make_shared<AttributionCoordinator>(ref.watch(accountRepositoryProvider)); },
    {.name = "attributionCoordinatorProvider"}};

} // namespace movra::features::account

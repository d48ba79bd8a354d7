#pragma once

#include "features/account/data/account_repository.h"
#include "features/account/login/ads_register_report_service.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::account {

// The two attribution reports that use the advertising identifier (none on
// the desktop). Failures are only logged.
class AttributionCoordinator
{
public:
    explicit AttributionCoordinator(std::shared_ptr<AccountRepository> repository);

    // After a login that created the account: the identifier (empty when
    // none) goes to "userAds/registerAdsUser".
    QCoro::Task<void> reportRegister();
    // Only with privacy consent and an identifier: asks "userAds/getAdsVersion"
    // and keeps the answer as the promotion version type ("versionType").
    QCoro::Task<void> resolvePromotionSource();

private:
    std::shared_ptr<AccountRepository> repository_;
    std::shared_ptr<AdsRegisterReportService> reports_;
};

inline const platform::Provider<std::shared_ptr<AttributionCoordinator>> attributionCoordinatorProvider{
    [](platform::Ref &ref) { return std::make_shared<AttributionCoordinator>(ref.watch(accountRepositoryProvider)); },
    {.name = "attributionCoordinatorProvider"}};

} // namespace movra::features::account

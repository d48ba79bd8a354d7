#pragma once

#include "features/account/data/account_repository.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::account {

// Reports a newly registered account with its advertising identifier to
// "userAds/registerAdsUser".
class AdsRegisterReportService
{
public:
    explicit AdsRegisterReportService(std::shared_ptr<AccountRepository> repository);

    // True when the server took the report; false on any failure.
    QCoro::Task<bool> reportRegistration(QString oaid) const;

private:
    std::shared_ptr<AccountRepository> repository_;
};

} // namespace movra::features::account

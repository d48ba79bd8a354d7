/*
 * Reduces the registration report to a yes or no by turning any exception from registerAdsUser
 * into false.
 */
#include "features/account/login/ads_register_report_service.h"

namespace movra::features::account {

AdsRegisterReportService::AdsRegisterReportService(std::shared_ptr<AccountRepository> repository)
    : repository_(std::move(repository))
{}

QCoro::Task<bool> AdsRegisterReportService::reportRegistration(QString oaid) const
{
    // The local copy holds the repository during the wait, independently of this service's
    // lifetime.
    const auto repository = repository_;
    try {
        co_await repository->registerAdsUser(std::move(oaid));
        co_return true;
    } catch (...) {
        co_return false;
    }
}

} // namespace movra::features::account

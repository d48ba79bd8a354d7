/*
 * Runs the two attribution calls: each gets the advertising identifier, sends it through the
 * repository and keeps exceptions from reaching the caller.
 */
#include "features/account/login/attribution_coordinator.h"

#include "core/device/app_device_info_service.h"
#include "core/device/attribution_storage.h"
#include "core/device/oaid_service.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

namespace movra::features::account {

// repository_ is declared before reports_ and so is initialized first; it must copy the pointer
// before the second initializer moves it away.
AttributionCoordinator::AttributionCoordinator(std::shared_ptr<AccountRepository> repository)
    : repository_(repository), reports_(std::make_shared<AdsRegisterReportService>(std::move(repository)))
{}

QCoro::Task<void> AttributionCoordinator::reportRegister()
{
    const auto reports = reports_;
    try {
        const std::optional<QString> oaid = co_await core::OaidService::getOaid();
        // A missing identifier is still reported, as an empty string. A failed report comes back
        // as false and is not logged here; the catch is for exceptions such as one from getOaid.
        co_await reports->reportRegistration(oaid.value_or(QString()));
    } catch (...) {
        core::AppLog::debug(QStringLiteral("注册归因上报失败: ") + core::errorText(std::current_exception()));
    }
}

QCoro::Task<void> AttributionCoordinator::resolvePromotionSource()
{
    const auto repository = repository_;
    try {
        // Tested before getOaid, so without consent the identifier is not even requested.
        if (!core::AppDeviceInfoService::hasPrivacyConsent())
            co_return;
        const std::optional<QString> oaid = co_await core::OaidService::getOaid();
        if (!oaid)
            co_return;
        const core::DataResponse<int> answer = co_await repository->getAdsVersion(*oaid);
        core::AttributionStorage::setVersionType(answer.data);
    } catch (...) {
        core::AppLog::debug(QStringLiteral("推广来源判定失败: ") + core::errorText(std::current_exception()));
    }
}

} // namespace movra::features::account

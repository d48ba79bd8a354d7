#include "features/account/login/attribution_coordinator.h"

#include "core/device/oaid_service.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

namespace movra::features::account {

AttributionCoordinator::AttributionCoordinator(std::shared_ptr<AccountRepository> repository)
    : repository_(std::move(repository))
{}

QCoro::Task<void> AttributionCoordinator::reportRegister()
{
    const auto repository = repository_;
    try {
        const std::optional<QString> oaid = co_await core::OaidService::getOaid();
        co_await repository->registerAdsUser(oaid.value_or(QString()));
    } catch (...) {
        core::AppLog::debug(QStringLiteral("注册归因上报失败: ") + core::errorText(std::current_exception()));
    }
}

} // namespace movra::features::account

#include "features/my/presentation/my_tab_actions.h"

#include "core/logger/app_log.h"

namespace movra::features::my {

const platform::Provider<std::shared_ptr<MyTabActions>> myTabActionsProvider{
    [](platform::Ref &ref) {
        return std::make_shared<MyTabActions>(ref.watch(common::customerServiceRepositoryProvider),
                                              ref.watch(feedbackRepositoryProvider));
    },
    {.name = "myTabActionsProvider"}};

MyTabActions::MyTabActions(std::shared_ptr<common::CustomerServiceRepository> customerService,
                           std::shared_ptr<FeedbackRepository> feedback)
    : customerService_(std::move(customerService)), feedback_(std::move(feedback))
{}

MyTabActions::~MyTabActions() = default;

QCoro::Task<std::optional<AddTeacherData>> MyTabActions::fetchAddTeacherData(bool nonPhoneLayout)
{
    const auto repository = customerService_;
    AddTeacherData data;
    try {
        auto asking = repository->getActivateAddVtData(nonPhoneLayout ? 2 : 1);
        data.vtBean = (co_await std::move(asking)).data;
        if (data.vtBean.vtAddType != 1)
            co_return data;
        auto askingMiniProgram = repository->getKfMinAppDataV2();
        data.minApp = (co_await std::move(askingMiniProgram)).data;
    } catch (...) {
        core::AppLog::operationFailed("MyTabActions", "fetchAddTeacherData", std::current_exception());
        co_return std::nullopt;
    }
    co_return data;
}

QCoro::Task<std::vector<UserFeedbackBean>> MyTabActions::loadFeedbackListForEntry()
{
    const auto repository = feedback_;
    try {
        auto asking = repository->loadFeedbackList();
        co_return (co_await std::move(asking)).data;
    } catch (...) {
        core::AppLog::operationFailed("MyTabActions", "loadFeedbackListForEntry", std::current_exception());
    }
    co_return std::vector<UserFeedbackBean>{};
}

} // namespace movra::features::my

#pragma once

#include "core/update/app_update_bean.h"

#include "core/device/judge_app_update_params.h"
#include "core/network/data_response.h"
#include "platform/http/http_client.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::core {

// The version check of the API.
class AppUpdateRepository
{
public:
    static constexpr const char *kPath = "app-version/judgeAppBrandUpdate";

    explicit AppUpdateRepository(std::shared_ptr<platform::HttpClient> client);

    // POSTs the parameters; the "brand" key is left out when there is none.
    QCoro::Task<DataResponse<AppUpdateBean>> check(JudgeAppUpdateParams params);

private:
    std::shared_ptr<platform::HttpClient> client_;
};

} // namespace movra::core

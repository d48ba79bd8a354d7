/*
 * Asks the server whether to offer the AI functions, in one coroutine that gathers the device
 * parameters, posts them and unwraps the envelope's data.
 */
#include "core/config/judge_show_ai_service.h"

#include "core/device/app_device_info_service.h"
#include "core/device/app_platform.h"
#include "core/network/data_response.h"
#include "platform/json/bean.h"

namespace movra::core {

JudgeShowAiService::JudgeShowAiService(Post post) : post_(std::move(post)) {}

QCoro::Task<qint64> JudgeShowAiService::judge() const
{
    // Copied before the first wait: the service may be gone when we resume.
    const Post post = post_;
    // Gathering the parameters, posting and reading the integer all sit inside the try, so a
    // failure at whichever step gives 2.
    try {
        JudgeAppUpdateParams params = co_await AppDeviceInfoService::judgeAppUpdateParams();
        params.brand = AppPlatform::appBrand(QStringLiteral("vov"));
        const QString path = QString::fromUtf8(kPath);
        platform::Json body = params.toJson();
        platform::Json envelope = co_await post(path, std::move(body));
        co_return DataResponse<qint64>::raw(envelope, platform::fromJsonValue<qint64>).data;
    } catch (...) {
        co_return kShowAi;
    }
}

} // namespace movra::core

#pragma once

// A scripted API for the scene page's controller: records every request's
// path and answers each path from its own envelope (an unscripted path
// answers {code 200, data null}), with the application's package known so
// that the AI switch is really asked.

#include "core/device/app_package_info_service.h"
#include "platform/http/http_client.h"

#include "tests/support/await_task.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail::fake {

using platform::Json;

class SceneScriptedApi : public platform::HttpInterceptor
{
public:
    std::vector<std::string> paths;
    std::map<std::string, Json> replies;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        const std::string path = request.path.toStdString();
        paths.push_back(path);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        const auto it = replies.find(path);
        response.data = it != replies.end() ? it->second : Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        co_return response;
    }
};

inline void knowScenePackage()
{
    core::AppPackageInfoService::setLoader([]() -> QCoro::Task<core::AppPackageInfo> {
        co_return core::AppPackageInfo{"Movra", "movra", "8.0.5", "2026102902"};
    });
    test::await(core::AppPackageInfoService::initialize());
}

} // namespace movra::features::sentence::ai_speaking_detail::fake

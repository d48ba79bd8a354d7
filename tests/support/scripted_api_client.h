#pragma once

// An HTTP client whose exchanges never reach the network: an interceptor
// records each request and answers it with the next scripted JSON body,
// decoded into response.data the way the API client's decoder does.

#include "platform/http/http_client.h"

#include <deque>
#include <memory>
#include <vector>

namespace movra::test {

class ScriptedApi : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    std::deque<platform::Json> replies;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        if (!replies.empty()) {
            response.data = replies.front();
            replies.pop_front();
        } else {
            response.data = platform::Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        }
        co_return response;
    }
};

struct ScriptedClient
{
    std::shared_ptr<ScriptedApi> api = std::make_shared<ScriptedApi>();
    std::shared_ptr<platform::HttpClient> client = [this] {
        auto made = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        made->addInterceptor(api);
        return made;
    }();

    const platform::HttpRequest &last() const { return api->requests.back(); }
};

} // namespace movra::test

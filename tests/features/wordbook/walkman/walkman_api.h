/*
 * Builds the scripted replies and answers requests in memory, with the helpers making the rows and
 * the envelope that go into lists. A playlist request is recorded first, then takes its reply,
 * then waits if holding is on. So a held request can already be seen in requests, and each reply
 * belongs to the request that took it, whatever order the waits are released in.
 */
#pragma once

// An API for the walkman's tests: records every request and answers each
// playlist with the next scripted reply (one word by default), holding it
// until released when asked; the daily task answers success or a failure.

#include "platform/http/http_client.h"
#include "tests/platform/state/deferred.h"

#include <deque>
#include <memory>
#include <vector>

namespace movra::features::wordbook::walkman::test {

inline platform::Json wordRow(const char *name, qint64 id)
{
    return platform::Json{{"autoId", id}, {"wordName", name}, {"wordVoiceEn", std::string("https://a/") + name}};
}

inline platform::Json listReply(platform::Json rows)
{
    return platform::Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(rows)}};
}

class WalkmanApi : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    std::deque<platform::Json> lists;
    bool holdLists = false;
    bool failTask = false;
    // One entry for each playlist request that was held, in order of arrival; resolving an entry
    // lets that request alone go on.
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> held;

    std::vector<platform::HttpRequest> to(const QString &path) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests)
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // The task is answered before the script is touched, so it neither uses up a reply nor
        // waits, even while lists are held.
        if (request.path == QLatin1String("goods-info/completeTaskDaily")) {
            response.data = failTask ? platform::Json{{"code", 500}, {"msg", "busy"}}
                                     : platform::Json{{"code", 200}, {"msg", "ok"}};
            co_return response;
        }
        platform::Json reply = listReply(platform::Json::array({wordRow("cat", 1)}));
        if (!lists.empty()) {
            reply = lists.front();
            lists.pop_front();
        }
        // The flag is read once per request: clearing it later lets new requests through but does
        // not release those already in held.
        if (holdLists) {
            auto waiting = std::make_shared<movra::test::Deferred<bool>>();
            held.push_back(waiting);
            co_await waiting->wait();
        }
        response.data = std::move(reply);
        co_return response;
    }
};

} // namespace movra::features::wordbook::walkman::test

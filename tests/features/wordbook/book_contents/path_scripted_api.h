/*
 * Tests queue envelopes under a path, run the code under test, then read back the requests it
 * sent. A request is recorded first, then waits if its path is held, and takes its envelope only
 * after the wait, so an answer queued during a hold is still used. Paths are compared whole, and
 * the queue and hold of one path leave other paths alone.
 */
#pragma once

// An HTTP client that never reaches the network: each request is recorded
// and answered by the next scripted envelope of its path (success without
// data when none is left). A path can be held: its answer waits until
// release(), so that a test sees what happens while a request is on the wire.

#include "platform/http/http_client.h"

#include <qcoro/qcorofuture.h>

#include <QFuture>
#include <QPromise>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace movra::test {

class PathScriptedApi : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    std::map<QString, std::deque<platform::Json>> replies;

    void answer(const QString &path, platform::Json envelope) { replies[path].push_back(std::move(envelope)); }
    void answerData(const QString &path, platform::Json data)
    {
        answer(path, platform::Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}});
    }
    void fail(const QString &path, const char *msg = "服务繁忙")
    {
        answer(path, platform::Json{{"code", 500}, {"msg", msg}, {"data", nullptr}});
    }
    void hold(const QString &path)
    {
        // Requests that arrive during one hold wait on this same promise, so a single release()
        // lets them all go.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        held_[path] = std::move(promise);
    }
    void release(const QString &path)
    {
        if (auto it = held_.find(path); it != held_.end()) {
            // The entry goes before the promise finishes, so a request made after the release
            // finds no hold; this copy keeps the promise alive past the erase.
            auto promise = it->second;
            held_.erase(it);
            promise->finish();
        }
    }

    std::vector<platform::Json> bodiesOf(const QString &path) const
    {
        std::vector<platform::Json> bodies;
        for (const auto &request : requests) {
            // A request without a JSON body adds a null entry, which keeps countOf() equal to the
            // number of requests.
            if (request.path == path)
                bodies.push_back(request.jsonBody() ? *request.jsonBody() : platform::Json());
        }
        return bodies;
    }
    std::size_t countOf(const QString &path) const { return bodiesOf(path).size(); }

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        const QString path = request.path;
        if (auto it = held_.find(path); it != held_.end()) {
            // The future is taken before the wait because release() erases the map entry that the
            // iterator points to.
            QFuture<void> released = it->second->future();
            co_await released;
        }
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        auto &queue = replies[path];
        if (!queue.empty()) {
            response.data = queue.front();
            queue.pop_front();
        } else {
            response.data = platform::Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        }
        co_return response;
    }

private:
    std::map<QString, std::shared_ptr<QPromise<void>>> held_;
};

struct PathScriptedClient
{
    // Must stay above client, whose initializer reads it.
    std::shared_ptr<PathScriptedApi> api = std::make_shared<PathScriptedApi>();
    std::shared_ptr<platform::HttpClient> client = [this] {
        auto made = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        made->addInterceptor(api);
        return made;
    }();
};

} // namespace movra::test

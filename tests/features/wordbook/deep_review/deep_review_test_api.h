/*
 * Answers the deep review's requests from tables a test fills in, without a server. An interceptor
 * on a real HTTP client records each request, may hold it at a gate, and then builds the response
 * from the refusals and answers whose path part occurs in the request's path. Tests set the tables
 * before or during a hold, run the code, and read the recorded requests back.
 */
#pragma once

// A scripted API for the deep review's tests: an answer per path part
// (data, or a refusal), every request recorded.

#include "platform/http/http_client.h"
#include "tests/platform/state/deferred.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace movra::features::wordbook::deep_review::test {

class DeepReviewApi : public platform::HttpInterceptor
{
public:
    // In order of arrival; a request is listed before it is held, so a test can see it while it
    // still waits.
    std::vector<platform::HttpRequest> requests;
    // Path part -> answer data; a part in `refused` answers code 500.
    std::map<QString, platform::Json> answers;
    // Path part to the message sent with the refusal. A refusal wins over an answer for the same
    // path.
    std::map<QString, QString> refused;
    // Requests to this part wait until the test releases them.
    QString holdPart;
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> held;

    void releaseHeld()
    {
        // The list is moved out first, since a resumed request may lead to a new one that is held
        // in turn; that one then lands in the emptied list and not in the one being walked.
        // holdPart stays set, so later requests still wait.
        auto waiting = std::move(held);
        held.clear();
        for (const auto &one : waiting)
            one->resolve(true);
    }

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        // The empty check is needed because every path contains the empty string, which would hold
        // all requests.
        if (!holdPart.isEmpty() && request.path.contains(holdPart)) {
            auto gate = std::make_shared<movra::test::Deferred<bool>>();
            held.push_back(gate);
            auto waiting = gate->wait();
            co_await std::move(waiting);
        }
        // The answer is chosen after the gate opens, so tables changed during the hold count.
        platform::HttpResponse response;
        response.request = request;
        // A refusal too has HTTP status 200; only the code in the body says 500.
        response.statusCode = 200;
        response.data = platform::Json{{"code", 200}, {"msg", "ok"}, {"data", true}};
        for (const auto &[part, message] : refused) {
            if (request.path.contains(part)) {
                response.data = platform::Json{{"code", 500}, {"msg", message.toStdString()}, {"data", nullptr}};
                co_return response;
            }
        }
        // No early exit: where several parts match, the last in key order wins, so "WordsStudy"
        // beats "Words". Where none match, the data stays true.
        for (const auto &[part, data] : answers) {
            if (request.path.contains(part))
                response.data = platform::Json{{"code", 200}, {"msg", "ok"}, {"data", data}};
        }
        co_return response;
    }

    std::vector<platform::HttpRequest> to(const QString &part) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.contains(part))
                found.push_back(request);
        }
        return found;
    }
    // A request without a JSON body gives a null value instead of a null pointer to follow.
    platform::Json bodyOf(const platform::HttpRequest &request) const
    {
        const platform::Json *body = request.jsonBody();
        return body ? *body : platform::Json();
    }
};

// The api must stay declared before the client, whose initializer adds it as interceptor.
struct ApiStack
{
    std::shared_ptr<DeepReviewApi> api = std::make_shared<DeepReviewApi>();
    std::shared_ptr<platform::HttpClient> client = [this] {
        auto made = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        made->addInterceptor(api);
        return made;
    }();
};

} // namespace movra::features::wordbook::deep_review::test

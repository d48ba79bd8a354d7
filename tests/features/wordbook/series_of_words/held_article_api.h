#pragma once

// The scripted client of the article tests with holds: every request is
// recorded; a path answers at once from its reply unless the test holds it,
// then it waits until the test answers or fails that call. With the
// repository on it, a container that gives that repository, and the toasts
// shown.

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"

#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace movra::features::wordbook::series_of_words::test_support {

class HeldArticleApi : public platform::HttpInterceptor
{
public:
    using Json = platform::Json;

    struct Call
    {
        std::string path;
        QString query;
        std::shared_ptr<movra::test::Deferred<Json>> reply;
        Json body; // null without one

        void answer(Json data) const { reply->resolve(Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}}); }
        void refuse() const { reply->resolve(Json{{"code", 500}, {"msg", "服务器繁忙"}}); }
    };

    std::map<std::string, Json> data; // the reply data by path
    std::set<std::string> held;
    std::vector<Call> calls;

    std::vector<Call> to(const std::string &path) const
    {
        std::vector<Call> found;
        for (const auto &call : calls) {
            if (call.path == path)
                found.push_back(call);
        }
        return found;
    }

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        const QUrl url = request.url();
        Call call{url.path().mid(1).toStdString(), url.query(), std::make_shared<movra::test::Deferred<Json>>(),
                  request.jsonBody() ? *request.jsonBody() : Json()};
        calls.push_back(call);
        if (!held.contains(call.path)) {
            const auto found = data.find(call.path);
            call.answer(found == data.end() ? Json::object() : found->second);
        }
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = co_await call.reply->wait();
        co_return response;
    }
};

inline std::shared_ptr<WordBookRepository> heldArticleRepository(std::shared_ptr<HeldArticleApi> api)
{
    auto client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::move(api));
    return std::make_shared<WordBookRepository>(client);
}

inline std::unique_ptr<platform::Container> heldArticleContainer(std::shared_ptr<WordBookRepository> repository)
{
    return std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(std::move(repository))}});
}

// The toasts shown since the last AppToast::resetForTests().
inline QStringList shownToasts()
{
    QStringList texts;
    for (const auto &request : core::AppToast::pending())
        texts << request.message;
    return texts;
}

} // namespace movra::features::wordbook::series_of_words::test_support

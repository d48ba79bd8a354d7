/*
 * Stands in for the server by intercepting the requests of a real client: each one is recorded in
 * calls and its coroutine is suspended on a Deferred until the test settles it. A test triggers
 * some request, finds the call by path or index, and answers it with an envelope, which resumes
 * the repository code waiting above. An index into calls identifies a request throughout, and
 * answered remembers which ones answer() has settled. The free functions put the interceptor under
 * a repository and build the data of its replies.
 */
#pragma once

// An API whose requests wait until the test answers them with an envelope
// (or fails them), recording each one; behind the real wordbook repository.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "platform/http/http_client.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/test_support.h"

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace movra::features::wordbook::my_book::fake {

class HeldSelfBookApi : public platform::HttpInterceptor
{
public:
    struct Call
    {
        platform::HttpRequest request;
        std::shared_ptr<movra::test::Deferred<platform::Json>> reply =
            std::make_shared<movra::test::Deferred<platform::Json>>();
    };
    std::vector<Call> calls;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        calls.push_back({request});
        // Copy the pointer before suspending: calls may grow and move its elements while this
        // coroutine waits, and calls.back() would by then be a later request.
        const auto reply = calls.back().reply;
        platform::HttpResponse response;
        response.request = request;
        // The HTTP status stays 200 for refusals too. These are expressed by the envelope, so
        // answer(0, nullptr, 500) is an HTTP success that carries code 500.
        response.statusCode = 200;
        response.data = co_await reply->wait();
        co_return response;
    }

    std::size_t count(const QString &path) const
    {
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&](const Call &call) { return call.request.path == path; }));
    }
    std::size_t last(const QString &path) const
    {
        // Decrementing inside the condition keeps the unsigned index from wrapping: three calls
        // give 2, 1, 0, and with no calls the body is skipped.
        for (std::size_t i = calls.size(); i-- > 0;) {
            if (calls[i].request.path == path)
                return i;
        }
        throw std::logic_error("no call to " + path.toStdString());
    }
    // Answers call `index` with code 200 and `data`.
    void answer(std::size_t index, platform::Json data = nullptr, int code = 200)
    {
        answered.insert(index);
        calls.at(index).reply->resolve(platform::Json{{"code", code}, {"msg", code == 200 ? "ok" : "失败了"}, {"data", data}});
        // Lets the resumed coroutines run before returning, so the test can check the outcome on
        // its next line.
        movra::test::processPending();
    }
    // The oldest unanswered call of `path` once it was sent; none when none
    // came within the wait.
    std::optional<std::size_t> pending(const QString &path)
    {
        // Finding a call does not mark it: a second search returns the same index until answer()
        // has been called for it.
        std::optional<std::size_t> found;
        movra::test::runUntil([&] {
            for (std::size_t i = 0; i < calls.size(); ++i) {
                if (calls[i].request.path == path && !answered.count(i)) {
                    found = i;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Answers the oldest unanswered call of `path`; false when none came.
    bool answerNext(const QString &path, platform::Json data = nullptr, int code = 200)
    {
        const auto index = pending(path);
        if (index)
            answer(*index, std::move(data), code);
        return index.has_value();
    }
    std::size_t unanswered(const QString &path) const
    {
        // Counts what has been recorded so far and, unlike pending(), does not wait for more.
        std::size_t open = 0;
        for (std::size_t i = 0; i < calls.size(); ++i)
            open += calls[i].request.path == path && !answered.count(i) ? 1 : 0;
        return open;
    }
    // The body of the last call of `path`.
    platform::Json lastBody(const QString &path) const
    {
        return std::get<platform::Json>(calls.at(last(path)).request.body);
    }

    std::set<std::size_t> answered;
};

inline std::shared_ptr<WordBookRepository> repositoryOn(const std::shared_ptr<HeldSelfBookApi> &api)
{
    auto client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(api);
    return std::make_shared<WordBookRepository>(client);
}

// {"bookId": id, "bookName": name, "wordsNum": words}
inline platform::Json selfBook(qint64 id, const char *name, qint64 words = 3)
{
    return platform::Json{{"bookId", id}, {"bookName", name}, {"imgUrl", "https://img.example/c.png"}, {"wordsNum", words}};
}

inline platform::Json selfBookList(std::vector<platform::Json> books, qint64 collect = 4, qint64 wrong = 2)
{
    // Starts as an array so that an empty list of books is sent as [] and not as null.
    platform::Json list = platform::Json::array();
    for (auto &book : books)
        list.push_back(std::move(book));
    return platform::Json{{"collectImgUrl", "https://img.example/collect.png"},
                          {"dataList", list},
                          {"userCollectNum", collect},
                          {"userWrongNum", wrong},
                          {"wrongImgUrl", "https://img.example/wrong.png"}};
}

} // namespace movra::features::wordbook::my_book::fake

/*
 * Lets several repositories share one held API and settles their requests in the order they were
 * sent. heldClientOn gives a client for any repository, and since its interceptor is the shared
 * api, the calls of all such clients land in one list. HeldReplies then waits for a path's oldest
 * open call and either answers it with an envelope or makes it fail as a broken connection would.
 */
#pragma once

// The sentence pages' tests over held requests: the textbook repository and
// the wordbook repository (photo recognition) on one held API, and the
// sentences' JSON.

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include <memory>
#include <set>

namespace movra::features::wordbook::my_book::fake {

inline std::shared_ptr<platform::HttpClient> heldClientOn(const std::shared_ptr<HeldSelfBookApi> &api)
{
    auto client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(api);
    return client;
}

// {"nameEn", "nameCn"[, "showOrder"]}
inline platform::Json sentenceJson(const char *en, const char *cn, std::optional<qint64> showOrder = std::nullopt)
{
    platform::Json sentence{{"nameEn", en}, {"nameCn", cn}, {"voiceUsUrl", "https://a.example/s.mp3"}};
    // Without an order the key is left out altogether, which a reader can tell apart from a null.
    if (showOrder)
        sentence["showOrder"] = *showOrder;
    return sentence;
}

// Answers held calls by path, oldest unanswered first.
class HeldReplies
{
public:
    explicit HeldReplies(std::shared_ptr<HeldSelfBookApi> api) : api_(std::move(api)) {}

    std::optional<std::size_t> pending(const QString &path)
    {
        std::optional<std::size_t> found;
        movra::test::runUntil([&] {
            for (std::size_t i = 0; i < api_->calls.size(); ++i) {
                if (api_->calls[i].request.path == path && !answered_.count(i)) {
                    found = i;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    bool reply(const QString &path, platform::Json data, int code = 200)
    {
        const auto index = pending(path);
        if (!index)
            return false;
        answered_.insert(*index);
        api_->answer(*index, std::move(data), code);
        return true;
    }
    bool fail(const QString &path)
    {
        const auto index = pending(path);
        if (!index)
            return false;
        answered_.insert(*index);
        // The exception comes out of the co_await in HeldSelfBookApi::onRequest, so no response is
        // produced. That differs from reply() with a code such as 500, where an envelope still
        // arrives.
        api_->calls.at(*index).reply->fail(std::make_exception_ptr(std::runtime_error("offline")));
        movra::test::processPending();
        return true;
    }
    // The body of the newest call of path.
    platform::Json body(const QString &path) const
    {
        return std::get<platform::Json>(api_->calls.at(api_->last(path)).request.body);
    }
    std::size_t count(const QString &path) const { return api_->count(path); }

private:
    std::shared_ptr<HeldSelfBookApi> api_;
    // Kept here because fail() settles a call without passing through the api's answer(). Calls
    // answered directly on the api are not seen, so do all the answering in a test through one
    // HeldReplies.
    std::set<std::size_t> answered_;
};

} // namespace movra::features::wordbook::my_book::fake

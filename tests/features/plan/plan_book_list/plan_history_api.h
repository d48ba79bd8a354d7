/*
 * Stands in for the server in plan book history tests by intercepting requests before they leave
 * the client. A test queues envelopes with answer(), usually built by the helper functions at the
 * end, and onRequest() logs the request, takes the front envelope of that path's queue and returns
 * it. A held reply suspends onRequest() until release() resolves it, which lets a test look at the
 * state between request and answer. Afterwards the log is read through requests or sentTo().
 */
#pragma once

// A scripted API for the plan book history: records every request (path
// and body) and answers each path from its own queue of envelopes, one of
// which can be held until the test releases it. An unscripted path answers
// {code 200, data null}.

#include "platform/http/http_client.h"

#include "tests/platform/state/deferred.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movra::features::plan::plan_book_list::fake {

using platform::Json;

inline constexpr const char *kHistoryPath = "userSelfBookV2/loadUserHistorySelfBook";
inline constexpr const char *kProgressPath = "userSelfBookV2/loadUserHistorySelfBookProgress";
inline constexpr const char *kRemovePath = "userSelfBookV2/delUserHistorySelfBookRecord";
inline constexpr const char *kChoicePath = "userBookPlanUnit/addChoice";

struct SentRequest
{
    std::string path;
    std::string body;
};

class PlanHistoryApi : public platform::HttpInterceptor
{
public:
    struct Reply
    {
        Json envelope;
        bool hold = false;
    };

    std::vector<SentRequest> requests;
    std::map<std::string, std::deque<Reply>> replies;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        const std::string path = request.path.toStdString();
        // Logged before any wait, so a held request already shows up in sentTo(). A request
        // without a JSON body is logged with an empty string.
        requests.push_back({path, request.jsonBody() ? request.jsonBody()->dump() : std::string()});
        Reply reply{Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}}};
        if (auto it = replies.find(path); it != replies.end() && !it->second.empty()) {
            reply = it->second.front();
            // Taken off the queue before the wait, so a second request to the same path gets the
            // next envelope even while the first is still held.
            it->second.pop_front();
        }
        if (reply.hold) {
            // Shared between this coroutine and held_: release() erases the list's copy, and the
            // one here keeps the object alive until the wait has ended.
            auto waiting = std::make_shared<test::Deferred<bool>>();
            held_.push_back(waiting);
            co_await waiting->wait();
        }
        platform::HttpResponse response;
        response.request = request;
        // The HTTP status stays 200 even for failedEnvelope(); a refusal shows only in the
        // envelope's own code.
        response.statusCode = 200;
        response.data = reply.envelope;
        co_return response;
    }

    void answer(const std::string &path, Json envelope, bool hold = false)
    {
        replies[path].push_back({std::move(envelope), hold});
    }
    std::vector<SentRequest> sentTo(const std::string &path) const
    {
        std::vector<SentRequest> found;
        for (const SentRequest &request : requests) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    std::size_t heldCount() const { return held_.size(); }
    // Lets the oldest held answer go.
    void release()
    {
        // Needs heldCount() above 0, since front() of an empty vector is undefined. The entry
        // leaves the list before it is resolved, so whatever resumes sees the reduced count.
        auto next = held_.front();
        held_.erase(held_.begin());
        next->resolve(true);
    }

private:
    std::vector<std::shared_ptr<test::Deferred<bool>>> held_;
};

inline Json okEnvelope(Json data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

inline Json failedEnvelope()
{
    return Json{{"code", 500}, {"msg", "服务器繁忙"}};
}

// A history book with the given ids (absent when none).
inline Json historyBook(std::optional<qint64> bookId, std::optional<qint64> bookType = 1)
{
    // An id that is none becomes an explicit null, not a missing key. The offsets keep the three
    // ids apart, so a mix-up shows: bookId 7 gives autoId 9007 and textBookId 507.
    Json book = Json::object();
    book["autoId"] = bookId ? Json(*bookId + 9000) : Json(nullptr);
    book["bookCover"] = "https://oss.example/cover.png";
    book["bookId"] = bookId ? Json(*bookId) : Json(nullptr);
    book["bookType"] = bookType ? Json(*bookType) : Json(nullptr);
    book["name"] = "Book " + std::to_string(bookId.value_or(0));
    book["studyNum"] = 1;
    book["masterNum"] = 1;
    book["textBookId"] = bookId ? Json(*bookId + 500) : Json(nullptr);
    book["wordsNum"] = 100;
    return book;
}

// Books first..first+count-1.
inline Json historyBooks(qint64 first, int count)
{
    Json books = Json::array();
    for (int i = 0; i < count; ++i)
        books.push_back(historyBook(first + i));
    return books;
}

// {data, haveNextPage}; haveNextPage left out when none.
inline Json historyPage(Json books, std::optional<qint64> haveNextPage)
{
    Json page{{"data", std::move(books)}};
    if (haveNextPage)
        page["haveNextPage"] = *haveNextPage;
    return okEnvelope(std::move(page));
}

inline Json progressEntry(std::optional<qint64> bookId, qint64 planStudyNum, qint64 masterNum = 0)
{
    return Json{{"bookId", bookId ? Json(*bookId) : Json(nullptr)},
                {"masterNum", masterNum},
                {"planStudyNum", planStudyNum},
                {"studyNum", planStudyNum}};
}

inline Json progressList(Json entries)
{
    // The total is fixed at 0 whatever the list holds.
    return okEnvelope(Json{{"list", std::move(entries)}, {"total", 0}});
}

} // namespace movra::features::plan::plan_book_list::fake

/*
 * Each request is answered from the fields a test sets beforehand. onRequest first records the
 * request, then chooses the answer by a part of its path: a collect call, a wrong-word call, or,
 * for anything else, the word list. The first two can be held by a Deferred and refused by a flag,
 * while the word list is answered at once. A test fills `words` with selectionWord, runs the code
 * and reads back what was sent through to().
 */
#pragma once

// A scripted API for the selection's tests: the word list (four options a
// word, one right), the collect calls and the wrong-word book, each
// refused or held when told; every request is recorded.

#include "platform/http/http_client.h"
#include "platform/json/json.h"
#include "tests/platform/state/deferred.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movra::features::wordbook::english_chinese_selection::test {

using platform::Json;

class SelectionApi : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    Json words = Json::array();
    bool refuseCollect = false;
    bool refuseWrongWords = false;
    // Null means not held. A test sets a Deferred here before the call and resolves it to let the
    // answer go.
    std::shared_ptr<movra::test::Deferred<bool>> heldCollect;
    std::shared_ptr<movra::test::Deferred<bool>> heldWrongWords;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        if (request.path.contains(QStringLiteral("CollectWord"))) {
            // The local copy of the pointer keeps the Deferred alive over the wait, even if the
            // test clears the field meanwhile.
            if (const auto held = heldCollect) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            // Read after the wait, so a test can still choose the refusal while the call is held.
            // A refusal stays HTTP 200; only the body's code turns 500.
            if (refuseCollect)
                response.data = Json{{"code", 500}, {"msg", "收藏失败"}, {"data", nullptr}};
        } else if (request.path.contains(QStringLiteral("WrongWord"))) {
            if (const auto held = heldWrongWords) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            if (refuseWrongWords)
                response.data = Json{{"code", 500}, {"msg", "稍后再试"}, {"data", nullptr}};
        } else {
            response.data = Json{{"code", 200}, {"data", {{"wordsList", words}}}};
        }
        co_return response;
    }

    // Gives copies in sending order; `path` may be any part of the request's path.
    std::vector<platform::HttpRequest> to(const QString &path) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.contains(path))
                found.push_back(request);
        }
        return found;
    }
};

// A word with four options, `right` the right one's index; the options are
// named "<name>0".."<name>3", each with its own voices.
inline Json selectionWord(qint64 id, const std::string &name, int right = 0)
{
    Json options = Json::array();
    for (int i = 0; i < 4; ++i) {
        // The right option carries the bare name: for "cat" with right 1 the options are cat0,
        // cat, cat2 and cat3. A `right` outside 0 to 3 leaves no option right.
        const std::string option = i == right ? name : name + std::to_string(i);
        options.push_back({{"name", option},
                           {"chinese", Json::array({option + "的意思"})},
                           {"rightFlg", i == right},
                           {"voice", "https://audio.example/" + option + "-us.mp3"},
                           {"voiceEn", "https://audio.example/" + option + "-en.mp3"}});
    }
    return {{"autoId", id},
            {"name", name},
            {"letter", "/" + name + "/"},
            {"chinese", Json::array({name + "的意思"})},
            {"collectStatus", 0},
            {"voice", "https://audio.example/" + name + "-us.mp3"},
            {"voiceEn", "https://audio.example/" + name + "-en.mp3"},
            {"optionsList", options}};
}

} // namespace movra::features::wordbook::english_chinese_selection::test

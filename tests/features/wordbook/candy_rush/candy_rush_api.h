#pragma once

// A scripted server for the candy-rush tests: answers each board request
// from `boards` in turn (the last one again when they run out), the daily
// task (refused when told), holds the next board when asked, and records
// every request.

#include "tests/platform/state/deferred.h"

#include "platform/http/http_client.h"
#include "platform/json/json.h"

#include <memory>
#include <vector>

namespace movra::features::wordbook::candy_rush::test {

// A board of pairs (id, English, Chinese) with the game's word count.
inline platform::Json crushBoardJson(std::vector<std::tuple<qint64, const char *, const char *>> pairs,
                                     qint64 wordsNum)
{
    platform::Json english = platform::Json::array();
    platform::Json chinese = platform::Json::array();
    for (const auto &[id, en, zh] : pairs) {
        english.push_back({{"id", id}, {"value", en}, {"voiceEn", std::string("https://audio.example/") + en + ".mp3"}});
        chinese.insert(chinese.begin(), platform::Json{{"id", id}, {"value", zh}, {"voiceEn", nullptr}});
    }
    return {{"idList", nullptr}, {"ids", nullptr}, {"wordsCrushName", english}, {"wordsNum", wordsNum},
            {"wordsTranslation", chinese}};
}

class CrushApi : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    // The data of each board answer; a null entry answers a failed envelope.
    std::vector<platform::Json> boards;
    std::size_t served = 0;
    bool refuseTask = false;
    std::shared_ptr<movra::test::Deferred<bool>> heldBoard;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        if (request.path.contains(QStringLiteral("completeTaskDaily"))) {
            response.data = refuseTask ? platform::Json{{"code", 500}, {"msg", "任务失败"}, {"data", nullptr}}
                                       : platform::Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
            co_return response;
        }
        if (auto held = std::exchange(heldBoard, nullptr)) {
            auto waiting = held->wait();
            co_await std::move(waiting);
        }
        const platform::Json data = boards.empty() ? platform::Json(nullptr)
                                                   : boards[std::min(served, boards.size() - 1)];
        ++served;
        response.data = data.is_null() ? platform::Json{{"code", 500}, {"msg", "服务繁忙"}, {"data", nullptr}}
                                       : platform::Json{{"code", 200}, {"msg", "ok"}, {"data", data}};
        co_return response;
    }

    std::vector<platform::HttpRequest> to(const QString &path) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.contains(path))
                found.push_back(request);
        }
        return found;
    }
    std::vector<platform::HttpRequest> boardRequests() const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (!request.path.contains(QStringLiteral("completeTaskDaily")))
                found.push_back(request);
        }
        return found;
    }
};

} // namespace movra::features::wordbook::candy_rush::test

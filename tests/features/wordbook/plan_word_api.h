#pragma once

// The plan word lists' endpoints without a server, for an HttpClient: the
// plan review days with their pages (the cursor counts the words sent),
// reviewed ids and review type, today's planned pages (by page number)
// with the studied ids, and the collect and master marks. Any path may be
// refused (code 500) or held until the test releases it; every request is
// recorded.

#include "platform/http/http_client.h"
#include "platform/json/json.h"
#include "tests/platform/state/deferred.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace movra::test {

class PlanWordApi : public platform::HttpInterceptor
{
public:
    using Json = platform::Json;

    std::vector<platform::HttpRequest> requests;
    // Plan review: the days, each day's words, reviewed ids and review type.
    Json days = Json::array();
    std::map<qint64, std::vector<Json>> dayWords;
    std::map<qint64, std::vector<qint64>> reviewed;
    std::map<qint64, qint64> reviewType;
    // Planned study: today's words, the studied ids and the counts (null: left out).
    std::vector<Json> planned;
    std::vector<qint64> studied;
    Json todayAllNum = 20;
    // A later page (cursor or page above the first) repeats the first word before its own.
    bool repeatFirstOnLaterPages = false;
    // Path endings answered with code 500, and ones held until released.
    std::multiset<std::string> refuse;
    std::set<std::string> refuseAlways;
    std::multiset<std::string> hold;
    std::deque<std::pair<std::string, std::shared_ptr<Deferred<bool>>>> held;

    static Json word(qint64 id, Json collect = 0, Json master = 0)
    {
        Json word{{"wordsBasicId", id}, {"wordName", "w" + std::to_string(id)}, {"wordTranslateList", {"n. 词"}}};
        if (!collect.is_null())
            word["collectStatus"] = collect;
        if (!master.is_null())
            word["masterStatus"] = master;
        return word;
    }
    void setDays(std::initializer_list<std::pair<qint64, int>> counts)
    {
        days = Json::array();
        dayWords.clear();
        for (const auto &[day, count] : counts) {
            days.push_back({{"showDay", "d" + std::to_string(day)}, {"studyDay", day}});
            for (int i = 1; i <= count; ++i)
                dayWords[day].push_back(word(day * 100 + i));
        }
    }
    void setPlanned(int count)
    {
        planned.clear();
        for (int i = 1; i <= count; ++i)
            planned.push_back(word(500 + i));
    }

    std::vector<platform::HttpRequest> to(const std::string &ending) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.endsWith(QString::fromStdString(ending)))
                found.push_back(request);
        }
        return found;
    }
    std::string lastBody(const std::string &ending) const
    {
        const auto found = to(ending);
        return found.empty() ? std::string() : found.back().jsonBody()->dump();
    }
    // Releases the oldest held request of that path ending.
    void release(const std::string &ending)
    {
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (it->first == ending) {
                auto waiting = it->second;
                held.erase(it);
                waiting->resolve(true);
                return;
            }
        }
    }
    std::size_t heldCount(const std::string &ending) const
    {
        std::size_t count = 0;
        for (const auto &entry : held)
            count += entry.first == ending ? 1 : 0;
        return count;
    }

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        const Json body = request.jsonBody() ? *request.jsonBody() : Json::object();
        const std::string path = request.path.toStdString();
        const std::string ending = path.substr(path.rfind('/') + 1);
        if (auto it = hold.find(ending); it != hold.end()) {
            hold.erase(it);
            auto waiting = std::make_shared<Deferred<bool>>();
            held.emplace_back(ending, waiting);
            auto wait = waiting->wait();
            co_await std::move(wait);
        }
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        bool refused = refuseAlways.contains(ending);
        if (auto it = refuse.find(ending); it != refuse.end()) {
            refuse.erase(it);
            refused = true;
        }
        response.data = refused ? Json{{"code", 500}, {"msg", "服务器繁忙"}, {"data", nullptr}}
                                : Json{{"code", 200}, {"msg", "ok"}, {"data", answer(ending, body)}};
        co_return response;
    }

private:
    static Json page(const std::vector<Json> &all, qint64 from, bool repeatFirst)
    {
        Json words = Json::array();
        if (from > 0 && repeatFirst && !all.empty())
            words.push_back(all.front());
        for (qint64 i = from; i < qint64(all.size()) && i < from + 15; ++i)
            words.push_back(all[std::size_t(i)]);
        return words;
    }

    Json answer(const std::string &ending, const Json &body)
    {
        const qint64 day = body.value("studyDay", qint64(0));
        if (ending == "getPlanReviewDateList")
            return {{"dateBeans", days}};
        if (ending == "getPlanReviewList") {
            const qint64 cursor = body.value("lastDataId", qint64(0));
            const auto &all = dayWords[day];
            return {{"dataBeans", page(all, cursor, repeatFirstOnLaterPages)},
                    {"haveNextPage", 1},
                    {"lastDataId", std::min<qint64>(cursor + 15, qint64(all.size()))},
                    {"reviewedSize", reviewed[day].size()},
                    {"totalSize", all.size()}};
        }
        if (ending == "getBookPlanReviewedIdList")
            return {{"reviewedIdList", reviewed[day]}};
        if (ending == "getReviewType")
            return reviewType.contains(day) ? reviewType[day] : 1;
        if (ending == "userBookPlanListByPage") {
            const qint64 pageNo = body.value("pageNo", qint64(1));
            Json answer{{"dataBeans", page(planned, (pageNo - 1) * 15, repeatFirstOnLaterPages)},
                        {"todayStudyNum", studied.size()}};
            if (!todayAllNum.is_null())
                answer["todayAllNum"] = todayAllNum;
            return answer;
        }
        if (ending == "userBookPlanStudyIdList")
            return {{"todayStudyIdList", studied}};
        return nullptr;
    }
};

} // namespace movra::test

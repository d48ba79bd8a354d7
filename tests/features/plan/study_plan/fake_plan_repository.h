/*
 * Replaces the server behind PlanRepository with answers a test sets up in advance. Each override
 * turns its parameters into a JSON body and passes it with a fixed path to plain(), directly or
 * through dataOf() and listOf(). plain() records the call and settles it from the answers queue:
 * success, a thrown refusal, or a wait in held until release(). Only after a success do dataOf()
 * and listOf() fetch the path's JSON from data and parse it into beans.
 */
#pragma once

// A plan repository without a server: every call is recorded with its body
// and answered with the data set for its path (at once by default), with a
// refused envelope, or held until the test releases it.

#include "features/plan/data/repositories/plan_repository.h"

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movra::features::plan::fake {

using platform::Json;

struct PlanCall
{
    std::string path;
    Json body;
};

class FakePlanRepository : public PlanRepository
{
public:
    enum class Answer { succeed, fail, hold };

    FakePlanRepository() : PlanRepository(movra::test::ScriptedClient{}.client) {}

    std::vector<PlanCall> calls;
    // Each call uses up one entry; a path with no queue, or with an empty one, succeeds. With
    // {fail} the first call is refused and the second goes through.
    std::map<std::string, std::deque<Answer>> answers;
    // The data per path; a queue's last entry stays for later calls.
    std::map<std::string, std::deque<Json>> data;
    // Calls still waiting, oldest first across all paths.
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> held;

    std::size_t count(const std::string &path) const
    {
        // Counts refused and held calls too, because plain() records a call before it settles it.
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const PlanCall &c) { return c.path == path; }));
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const PlanCall &c : calls)
            out.push_back(c.path);
        return out;
    }
    const PlanCall *lastOf(const std::string &path) const
    {
        // Searches from the newest call backwards. The pointer goes into the calls vector, so the
        // next recorded call may invalidate it; read it at once and do not keep it.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->path == path)
                return &*it;
        }
        return nullptr;
    }
    void release(bool succeed = true)
    {
        // Needs at least one held call. The value passed on decides the outcome: false makes the
        // waiting call throw the same refusal as Answer::fail.
        auto next = held.front();
        held.erase(held.begin());
        next->resolve(succeed);
    }

    QCoro::Task<Data<PlanBookStageAllBean>> getBookPlanStageDataList() override
    {
        return dataOf<PlanBookStageAllBean>("userBookPlanUnit/bookPlanStageDataList", Json::object());
    }
    QCoro::Task<Data<PlanHomeLearnDataBean>> getHomeBookInfo(PlanBookBaseParams params) override
    {
        return dataOf<PlanHomeLearnDataBean>("userBookPlanUnit/getHomeBookInfo", params.toJson());
    }
    QCoro::Task<Data<PlanHomeBookInfoBean>> homeTodayBookInfo(PlanBookBaseParams params) override
    {
        return dataOf<PlanHomeBookInfoBean>("userBookPlan/homeTodayBookInfo", params.toJson());
    }
    QCoro::Task<Data<PlanHomeReviewBean>> getTodayBookPlanReview(PlanReviewDateParams params) override
    {
        return dataOf<PlanHomeReviewBean>("userBookPlanReview/getTodayBookPlanReview", params.toJson());
    }
    QCoro::Task<List<PlanBookPlanStudyTimeIndexBean>> bookPlanStudyIndex(PlanStudyBaseParams params) override
    {
        // This endpoint answers with a list, so its entry in data has to be a JSON array, not an
        // object.
        return listOf<PlanBookPlanStudyTimeIndexBean>("userBookPlanUnit/bookPlanStudyIndex", params.toJson());
    }
    QCoro::Task<Data<PlanSettingInfoBean>> selectBookSettingInfo(PlanBookBaseParams params) override
    {
        return dataOf<PlanSettingInfoBean>("userBookPlan/selectBookSettingInfo", params.toJson());
    }
    QCoro::Task<core::ResponseBase> operateBookPlanInfo(PlanOperateBookInfoParams params) override
    {
        return plain("userBookPlan/operateBookPlanInfo", params.toJson());
    }
    QCoro::Task<core::ResponseBase> resetBookPlanInfo(PlanBookBaseParams params) override
    {
        return plain("userBookPlan/resetBookPlanInfo", params.toJson());
    }
    QCoro::Task<Data<PlanUserBookPlanListBean>> userBookPlanListByPage(PlanUserBookPlanParams params) override
    {
        return dataOf<PlanUserBookPlanListBean>("userBookPlan/userBookPlanListByPage", params.toJson());
    }
    QCoro::Task<Data<PlanToReviewDateInfoBean>> getToPlanReviewDateInfo(PlanReviewDateParams params) override
    {
        return dataOf<PlanToReviewDateInfoBean>("userBookPlanReview/getToPlanReviewDateInfo", params.toJson());
    }
    QCoro::Task<core::ResponseBase> addBookPlanStudyTime(PlanStudyTimeParams params) override
    {
        return plain("userBookPlanUnit/addBookPlanStudyTime", params.toJson());
    }

private:
    Json nextData(const std::string &path, Json fallback)
    {
        auto it = data.find(path);
        if (it == data.end() || it->second.empty())
            return fallback;
        Json next = it->second.front();
        // The last entry is copied but not removed. A queue of A and B answers three calls with A,
        // B and B, so one entry is enough for a state that is reloaded several times.
        if (it->second.size() > 1)
            it->second.pop_front();
        return next;
    }

    // Path and body are taken by value because a coroutine keeps its parameters in its frame.
    // References to the callers' temporaries would dangle once a held call is resumed.
    QCoro::Task<core::ResponseBase> plain(std::string path, Json body)
    {
        calls.push_back({path, std::move(body)});
        Answer next = Answer::succeed;
        if (auto it = answers.find(path); it != answers.end() && !it->second.empty()) {
            next = it->second.front();
            it->second.pop_front();
        }
        bool succeed = next == Answer::succeed;
        if (next == Answer::hold) {
            auto waiting = std::make_shared<movra::test::Deferred<bool>>();
            held.push_back(waiting);
            // Suspends here until release(), whose argument becomes the result.
            succeed = co_await waiting->wait();
        }
        // Shared by Answer::fail and by a held call released with false. The refusal travels as an
        // exception, so callers of plain() need no check of their own.
        if (!succeed)
            throw core::ResponseError(core::ResponseBase{.code = 500, .msg = QStringLiteral("服务器繁忙")});
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }

    template <class Bean>
    QCoro::Task<Data<Bean>> dataOf(std::string path, Json body)
    {
        auto answering = plain(path, std::move(body));
        // A refusal is thrown out of this await, so a failed call uses up no entry of data. For a
        // held call the data is read after the release, and a test may still change it while the
        // call waits.
        co_await std::move(answering);
        co_return Data<Bean>{{200, QStringLiteral("ok")}, Bean::fromJson(nextData(path, Json::object()))};
    }

    template <class Bean>
    QCoro::Task<List<Bean>> listOf(std::string path, Json body)
    {
        auto answering = plain(path, std::move(body));
        co_await std::move(answering);
        List<Bean> reply{{200, QStringLiteral("ok")}};
        // Without data for the path the loop runs over an empty array and the reply is a
        // successful empty list.
        for (const Json &item : nextData(path, Json::array()))
            reply.data.push_back(Bean::fromJson(item));
        co_return reply;
    }
};

} // namespace movra::features::plan::fake

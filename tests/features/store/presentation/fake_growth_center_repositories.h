/*
 * Lets presentation tests decide what the rank, goods and task requests answer, with no server
 * behind them. An override first records its call and then asks for the next step, so a call
 * scripted to fail or to wait is already counted. Queued steps take precedence over the default
 * fields, which a test may change between calls to alter later answers.
 */
#pragma once

// The growth center's two repositories scripted for a test: per operation
// a queue of steps (a value or a failure, after a delay on the process
// clock), else the current default at once; each call counted or logged.
// The PK side is the PK tests' fake with the two rank lists added.

#include "features/store/data/repositories/store_repository.h"

#include "tests/features/game/presentation/fake_game_repository.h"

#include <deque>
#include <vector>

namespace movra::features::store::test {

using game::test::FakeGameStep;
using game::test::fakeGameAnswer;
using game::test::nextFakeGameStep;

// Week and month have their own default, queue and counter, so a step queued for one list cannot
// be used up by a request for the other.
class FakeRankGameRepository : public game::test::FakeGameRepository
{
public:
    QCoro::Task<Data<game::PkRankBean>> getWeekPkRank() override
    {
        ++weekCalls;
        return fakeGameAnswer(nextFakeGameStep(weekSteps, week));
    }
    QCoro::Task<Data<game::PkRankBean>> getMonthPkRank() override
    {
        ++monthCalls;
        return fakeGameAnswer(nextFakeGameStep(monthSteps, month));
    }

    Data<game::PkRankBean> week;
    Data<game::PkRankBean> month;
    std::deque<FakeGameStep<Data<game::PkRankBean>>> weekSteps;
    std::deque<FakeGameStep<Data<game::PkRankBean>>> monthSteps;
    int weekCalls = 0;
    int monthCalls = 0;
};

class FakeGrowthStoreRepository : public StoreRepository
{
public:
    // The base class gets a null pointer in place of its collaborator, so tests should keep to the
    // operations overridden here.
    FakeGrowthStoreRepository() : StoreRepository(nullptr) {}

    QCoro::Task<Data<UserGoodsBean>> getUserGoodsIndex() override
    {
        ++userGoodsCalls;
        return fakeGameAnswer(nextFakeGameStep(userGoodsSteps, userGoods));
    }
    QCoro::Task<Data<IndexGoodsBean>> getIndexGoodsList() override
    {
        ++indexGoodsCalls;
        return fakeGameAnswer(nextFakeGameStep(indexGoodsSteps, indexGoods));
    }
    QCoro::Task<List<TaskBean>> claimTaskList() override
    {
        ++claimListCalls;
        return fakeGameAnswer(nextFakeGameStep(claimListSteps, claims));
    }
    // Shares finishSteps with finishTaskDaily, so steps are used in call order whichever of the
    // two is called. With one failure queued, a daily call made first takes it and a following
    // finishTask gets code 200.
    QCoro::Task<core::ResponseBase> finishTask(qint64 taskId) override
    {
        finished.push_back({"goods-info/finishTask", taskId});
        return fakeGameAnswer(nextFakeGameStep(finishSteps, core::ResponseBase{.code = 200}));
    }
    QCoro::Task<core::ResponseBase> finishTaskDaily(qint64 taskId) override
    {
        finished.push_back({"goods-info/finishTaskDaily", taskId});
        return fakeGameAnswer(nextFakeGameStep(finishSteps, core::ResponseBase{.code = 200}));
    }
    QCoro::Task<Data<GoodsVtCodeBean>> getGoodsAddVtData() override
    {
        ++contactCalls;
        return fakeGameAnswer(nextFakeGameStep(contactSteps, contact));
    }

    // The path tells the two finishing calls apart, and the defaulted equality lets a test compare
    // the whole log, for example with one entry of goods-info/finishTask and task 7.
    struct Finished
    {
        std::string path;
        qint64 taskId;
        bool operator==(const Finished &) const = default;
    };

    Data<UserGoodsBean> userGoods;
    Data<IndexGoodsBean> indexGoods;
    List<TaskBean> claims;
    Data<GoodsVtCodeBean> contact;
    std::deque<FakeGameStep<Data<UserGoodsBean>>> userGoodsSteps;
    std::deque<FakeGameStep<Data<IndexGoodsBean>>> indexGoodsSteps;
    std::deque<FakeGameStep<List<TaskBean>>> claimListSteps;
    std::deque<FakeGameStep<core::ResponseBase>> finishSteps;
    std::deque<FakeGameStep<Data<GoodsVtCodeBean>>> contactSteps;
    int userGoodsCalls = 0;
    int indexGoodsCalls = 0;
    int claimListCalls = 0;
    int contactCalls = 0;
    // Kept in call order, so it shows the sequence of finished tasks as well as their number.
    std::vector<Finished> finished;
};

} // namespace movra::features::store::test

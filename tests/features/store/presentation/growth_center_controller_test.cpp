// The growth center's controller over scripted repositories on a fake
// clock: what a logged-out and a logged-in load hold, the two request
// groups and their combined failure, the single-flight refresh against a
// rebuild, the rank tabs, the claims with their task update, and the
// physical prizes' contact lookup.

#include "features/store/presentation/growth_center/growth_center_controller.h"

#include "tests/features/store/presentation/fake_growth_center_repositories.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "platform/async/clock.h"
#include "platform/async/wait_all.h"
#include "platform/json/json.h"
#include "platform/json/json_type_error.h"
#include "platform/state/container.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::store {
namespace {

using game::test::fakeGameFailure;
using game::test::startGameTask;
using platform::Json;
using test::FakeGameStep;

// Runs the controller inside a container whose store and game repositories are fakes, then
// compares the published state and the number of requests made. The fixture's constructor puts in
// one full set of answers; a test changes that data or queues a scripted step, calls load() or
// run(), and reads the result through shown(). Scripted delays pass when settle() moves the fake
// clock, so a test can hold one request open while it switches tabs, refreshes or invalidates the
// provider. Changes to the fakes must come before the call that is meant to see them.
TaskBean task(const char *json) { return TaskBean::fromJson(Json::parse(json)); }

// The user rank and end time tell one answer from another, as in rank(3, "week-end") against
// rank(1, "new-week"). The list holds a single default item, so it is present and not empty.
game::PkRankBean rank(qint64 userRank, const char *endTime)
{
    game::PkRankBean bean;
    bean.userRank = userRank;
    bean.endTime = QString::fromUtf8(endTime);
    bean.rankList = std::vector<game::PkRankItemBean>{game::PkRankItemBean{}};
    return bean;
}

// GoogleTest makes a new fixture for each test, so call counts, queued steps and the container's
// state do not carry over from one test to the next.
class GrowthCenterControllerTest : public ::testing::Test
{
protected:
    // Tests start signed in as "sd-1"; a logged-out test has to call become(std::nullopt) before
    // its first load. The answers are uneven on purpose: task 5002 stands before 5001 and goods 42
    // appears twice, so sorting or removing duplicates would show up in a comparison.
    GrowthCenterControllerTest()
    {
        movra::test::switchableAuthOf(container).become(QStringLiteral("sd-1"));
        store->userGoods.data = UserGoodsBean::fromJson(Json::parse(R"({
            "indexBackgroundUrl": "https://x/bg.png", "indexBackgroundPadUrl": "https://x/bg-pad.png",
            "indexRoleUrl": "https://x/role.png", "rolePetUrl": "https://x/pet.png", "signStatus": 1,
            "taskList": [{"taskId": 5002, "taskType": 1}, {"taskId": 5001, "taskType": 1}],
            "dailyTaskList": [{"taskId": 6001, "taskType": 2, "completeStatus": 1}]})"));
        store->indexGoods.data = IndexGoodsBean::fromJson(
            Json::parse(R"({"goodsList": [{"goodsId": 42}, {"goodsId": 7}, {"goodsId": 42}]})"));
        store->claims.data = {task(R"({"taskId": 6001, "taskType": 2, "coin": 10})"),
                              task(R"({"taskId": 5001, "taskType": 1, "coin": 20})")};
        game->level.data.goldCoin = 130;
        game->week.data = rank(3, "week-end");
        game->month.data = rank(9, "month-end");
    }

    // Looked up at each call and not kept in a member, because several tests invalidate the
    // provider between two uses.
    GrowthCenterController &controller() { return container.read(growthCenterControllerProvider.notifier()); }

    // Watches the provider and runs the clock until its first state.
    const platform::AsyncValue<GrowthCenterState> &load()
    {
        // The subscription goes into a member so that it outlives this call: shown() reads through
        // it later, and its listener keeps counting changes. A second load() replaces it.
        subscription = container.listen(growthCenterControllerProvider, [this](const auto &) { ++changes; });
        // Done means finished either way. A failed build also ends the wait, so load() asserts
        // nothing about success and callers check hasValue() or hasError() themselves.
        auto loading = startGameTask(container.readFuture(growthCenterControllerProvider));
        settle([&] { return loading.done(); });
        return subscription.read();
    }
    // Dereferences without a check, so a value must already be there. It returns a reference;
    // tests that compare with an earlier state copy it first.
    const GrowthCenterState &shown() { return *subscription.read().valueOrNull(); }
    // Moves time in steps of one second, 20 at most, and handles pending work after each step
    // before asking done() again. A 5'000 ms answer therefore needs about five steps, and a delay
    // beyond 20 seconds fails the assertion. That assertion leaves only this helper, so the
    // calling test carries on after a failure here.
    void settle(const std::function<bool()> &done)
    {
        for (int i = 0; i < 20 && !done(); ++i) {
            clock.advance(platform::Millis(1'000));
            movra::test::processPending();
        }
        ASSERT_TRUE(done());
    }
    // Returns the finished task's handle and not its value. A failure is kept in error() and not
    // thrown here; a result is read through state->value.
    template<class T>
    auto run(QCoro::Task<T> task)
    {
        auto started = startGameTask(std::move(task));
        settle([&] { return started.done(); });
        return started;
    }

    // The order of these members matters. The scoped clock refers to the clock, and the
    // container's overrides take the repositories, so each must be built first. Destruction runs
    // the other way: the subscription goes before the container, and the clock goes last.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    // Shared with the container's overrides, so a change a test makes through this pointer, even
    // after a load, is what the controller's next request meets.
    std::shared_ptr<test::FakeGrowthStoreRepository> store = std::make_shared<test::FakeGrowthStoreRepository>();
    std::shared_ptr<test::FakeRankGameRepository> game = std::make_shared<test::FakeRankGameRepository>();
    platform::Container container{{.overrides = {
        movra::test::switchableAuth(),
        storeRepositoryProvider.overrideWithValue(std::static_pointer_cast<StoreRepository>(store)),
        game::gameRepositoryProvider.overrideWithValue(std::static_pointer_cast<game::GameRepository>(game))}}};
    platform::Subscription<platform::AsyncValue<GrowthCenterState>> subscription;
    int changes = 0;
};

TEST_F(GrowthCenterControllerTest, LoggedOutOnlyTheIndexGoodsAreAskedFor)
{
    // Must come before load(), so that the first build already finds nobody signed in.
    movra::test::switchableAuthOf(container).become(std::nullopt);
    const auto &value = load();
    ASSERT_TRUE(value.hasValue());
    EXPECT_EQ(store->indexGoodsCalls, 1);
    // Counts cannot be negative, so a sum of 0 shows that neither request was made.
    EXPECT_EQ(store->userGoodsCalls + store->claimListCalls, 0);
    EXPECT_TRUE(game->levelCalls.empty());
    EXPECT_EQ(game->weekCalls + game->monthCalls, 0);

    GrowthCenterState expected;
    // Everything not set here keeps its default, and the whole state is compared, so a field
    // filled by mistake while logged out fails the test.
    expected.goodsList = store->indexGoods.data.goodsList.value();
    expected.pkTabIndex = 1;
    EXPECT_EQ(shown(), expected);
    EXPECT_FALSE(shown().weekRank.loaded);
    EXPECT_FALSE(shown().monthRank.loaded);
}

TEST_F(GrowthCenterControllerTest, LoggedInTheStateTakesEveryFieldAsReceived)
{
    ASSERT_TRUE(load().hasValue());
    const GrowthCenterState &state = shown();
    EXPECT_EQ(state.topBg, QStringLiteral("https://x/bg.png"));
    EXPECT_EQ(state.topBgPad, QStringLiteral("https://x/bg-pad.png"));
    EXPECT_EQ(state.topIconGif, QStringLiteral("https://x/role.png"));
    EXPECT_EQ(state.rolePetUrl, QStringLiteral("https://x/pet.png"));
    EXPECT_EQ(state.signStatus, 1);
    EXPECT_EQ(state.goldCoin, 130);
    // Order, duplicates and all: nothing filtered or sorted.
    EXPECT_EQ(state.taskList, store->userGoods.data.taskList.value());
    EXPECT_EQ(state.dailyTaskList, store->userGoods.data.dailyTaskList.value());
    EXPECT_EQ(state.goodsList, store->indexGoods.data.goodsList.value());
    EXPECT_EQ(state.claimList, store->claims.data);
    EXPECT_EQ(state.pkTabIndex, 1);
    // Expected through the same fromBean() conversion, so this checks which answer landed in which
    // tab, not the conversion itself.
    EXPECT_EQ(state.weekRank, game::PkRankTabData::fromBean(game->week.data));
    EXPECT_EQ(state.monthRank, game::PkRankTabData::fromBean(game->month.data));
    // levelCalls keeps the argument of each request: one was made, and it named no value.
    ASSERT_EQ(game->levelCalls.size(), 1u);
    EXPECT_EQ(game->levelCalls[0], std::nullopt);
}

TEST_F(GrowthCenterControllerTest, MissingFieldsReadAsEmptyAndZero)
{
    // User goods, index goods, level and week rank answer with empty beans. The month rank and the
    // claim list keep their data, so the empty answers must not wipe out their neighbours.
    store->userGoods.data = {};
    store->indexGoods.data = {};
    game->level.data = {};
    game->week.data = {};
    ASSERT_TRUE(load().hasValue());
    GrowthCenterState expected;
    // An empty answer is not the same as no answer. Logged out, weekRank stays at its default with
    // loaded false; here the request was answered, so loaded is true although the list is empty.
    expected.weekRank = game::PkRankTabData::fromBean({});
    expected.monthRank = game::PkRankTabData::fromBean(game->month.data);
    expected.claimList = store->claims.data;
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(shown().weekRank.loaded);
}

// Which of the six requests fails: 0-2 the first group, 3-5 the second.
enum Failing { userGoods, indexGoods, pkInfo, week, month, claims };

// Queues one step for the chosen request. A step serves a single call, after which the fake
// answers from its ordinary data again, so a caller needs failOne() once for each failure it
// wants. The three parts are the answer, the failure and the delay in milliseconds.
void failOne(test::FakeGrowthStoreRepository &store, test::FakeRankGameRepository &game, Failing which,
             bool wrongKind = false)
{
    // The two kinds differ in where things go wrong: an answer that cannot be read as the expected
    // JSON kind, or a refusal with a message. Both must reach the caller as the same combined
    // error.
    const auto failure = wrongKind ? std::make_exception_ptr(platform::JsonTypeError("not an object", "data"))
                                   : fakeGameFailure("服务器忙");
    // The failure answers first; the others later, and are still awaited.
    switch (which) {
    case userGoods: store.userGoodsSteps.push_back({std::nullopt, failure, 0}); break;
    case indexGoods: store.indexGoodsSteps.push_back({std::nullopt, failure, 0}); break;
    case pkInfo: game.levelSteps.push_back({std::nullopt, failure, 0}); break;
    case week: game.weekSteps.push_back({std::nullopt, failure, 0}); break;
    case month: game.monthSteps.push_back({std::nullopt, failure, 0}); break;
    case claims: store.claimListSteps.push_back({std::nullopt, failure, 0}); break;
    }
}

TEST_F(GrowthCenterControllerTest, AnyFailingRequestFailsTheBuildAsOneAndARefreshKeepsTheState)
{
    const struct
    {
        const char *name;
        Failing failing;
        bool wrongKind = false;
    } cases[] = {{"user goods", userGoods},
                 {"index goods", indexGoods},
                 {"PK information", pkInfo},
                 {"week rank", week},
                 {"month rank", month},
                 {"claim list", claims},
                 {"a claim list of the wrong kind", claims, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old subscription is dropped before the provider is invalidated, and the failing step
        // is queued before load(), so the build that load() starts is the one that meets the
        // failure.
        subscription = {};
        container.invalidate(growthCenterControllerProvider);
        // Reset for each case, because the successful load and the refresh of the case before also
        // raised these counts.
        game->weekCalls = game->monthCalls = store->claimListCalls = 0;
        failOne(*store, *game, c.failing, c.wrongKind);
        const auto &value = load();
        ASSERT_TRUE(value.hasError());
        // The user sees the general loading text and not the single request's "服务器忙", whichever
        // request failed.
        EXPECT_EQ(core::userFacingErrorMessage(value.error()), QStringLiteral("加载失败"));
        EXPECT_FALSE(core::wasNetworkErrorNotified(value.error()));
        EXPECT_THROW(std::rethrow_exception(value.error()), platform::CombinedLoadError);
        // The second group starts only after the first succeeded.
        const bool firstGroup = c.failing <= pkInfo;
        // With pkInfo failing, 2 <= 2 puts it in the first group and the sum is 0. With week
        // failing, week, month and claims were each asked once, which gives 3: a failure does not
        // keep its group's other requests from starting.
        EXPECT_EQ(game->weekCalls + game->monthCalls + store->claimListCalls, firstGroup ? 0 : 3);

        // Loaded, then the same request fails a refresh: nothing changes.
        container.invalidate(growthCenterControllerProvider);
        // The queued step is used up by now, so this build succeeds and gives the refresh a state
        // to keep.
        ASSERT_TRUE(load().hasValue());
        const GrowthCenterState before = shown();
        failOne(*store, *game, c.failing, c.wrongKind);
        auto refreshing = run(controller().refresh());
        // The failure goes to whoever awaits the refresh. The provider itself keeps its value and
        // takes on no error.
        ASSERT_TRUE(refreshing.error());
        EXPECT_THROW(std::rethrow_exception(refreshing.error()), platform::CombinedLoadError);
        ASSERT_TRUE(subscription.read().hasValue());
        EXPECT_FALSE(subscription.read().hasError());
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(GrowthCenterControllerTest, TwoRefreshesShareOneLoadAndTheChosenTabStays)
{
    ASSERT_TRUE(load().hasValue());
    controller().switchPkTab(2);
    EXPECT_EQ(shown().pkTabIndex, 2);
    // Emptied so that the refreshed list can be told from the loaded one.
    store->indexGoods.data.goodsList = std::vector<StoreGoodsBean>{};
    // With neither an answer nor a failure given, the step only delays: the fake still answers
    // from its own data, 500 ms later. That keeps the shared load open while both refreshes wait
    // on it.
    store->indexGoodsSteps.push_back({std::nullopt, nullptr, 500});
    const int loadsBefore = store->indexGoodsCalls;

    auto first = startGameTask(controller().refresh());
    auto second = startGameTask(controller().refresh());
    settle([&] { return first.done() && second.done(); });
    EXPECT_FALSE(first.error());
    EXPECT_FALSE(second.error());
    // One more request for two calls: the second refresh joined the first, and both finish without
    // an error.
    EXPECT_EQ(store->indexGoodsCalls, loadsBefore + 1);
    EXPECT_TRUE(shown().goodsList.empty());
    EXPECT_EQ(shown().pkTabIndex, 2);

    // Finished, so the next refresh loads again.
    run(controller().refresh());
    EXPECT_EQ(store->indexGoodsCalls, loadsBefore + 2);
}

TEST_F(GrowthCenterControllerTest, ARefreshEndingAfterARebuildChangesNothing)
{
    ASSERT_TRUE(load().hasValue());
    // The refresh's goods answer late with something else.
    StoreRepository::Data<IndexGoodsBean> stale;
    stale.data.goodsList = std::vector<StoreGoodsBean>{};
    // The late answer is an empty list, so if it were written over the rebuilt state, the goods
    // would vanish.
    store->indexGoodsSteps.push_back({stale, nullptr, 5'000});
    auto refreshing = startGameTask(controller().refresh());
    // Lets the refresh send its request and take the slow step. Without this, the rebuild's
    // request could take that step instead.
    movra::test::processPending();

    container.invalidate(growthCenterControllerProvider);
    auto rebuilt = startGameTask(container.readFuture(growthCenterControllerProvider));
    settle([&] { return rebuilt.done() && refreshing.done(); });
    // The outdated refresh ends quietly: its result is dropped, and the caller gets no error for
    // it.
    EXPECT_FALSE(refreshing.error());
    ASSERT_TRUE(subscription.read().hasValue());
    EXPECT_EQ(shown().goodsList, store->indexGoods.data.goodsList.value());
}

TEST_F(GrowthCenterControllerTest, ARankRefreshLandsInTheTabItBeganOn)
{
    ASSERT_TRUE(load().hasValue());
    const game::PkRankTabData month = shown().monthRank;
    StoreRepository::Data<game::PkRankBean> fresh;
    fresh.data = rank(1, "new-week");
    // The 800 ms leave room to switch tabs while the week list is still on its way.
    game->weekSteps.push_back({fresh, nullptr, 800});
    auto refreshing = startGameTask(controller().refreshPkRank());
    // The request has to leave while tab 1, the week, is still shown; the tab is switched only
    // after that.
    movra::test::processPending();
    controller().switchPkTab(2);
    settle([&] { return refreshing.done(); });
    EXPECT_FALSE(refreshing.error());
    EXPECT_EQ(shown().pkTabIndex, 2);
    EXPECT_EQ(shown().weekRank, game::PkRankTabData::fromBean(fresh.data));
    EXPECT_EQ(shown().monthRank, month);
    // The one month request is from the first load. Switching to tab 2 asked for nothing.
    EXPECT_EQ(game->monthCalls, 1);

    // On the month tab the month list is asked for.
    game->month.data = rank(2, "new-month");
    run(controller().refreshPkRank());
    EXPECT_EQ(game->monthCalls, 2);
    EXPECT_EQ(shown().monthRank, game::PkRankTabData::fromBean(game->month.data));
}

TEST_F(GrowthCenterControllerTest, SwitchingTabsBeforeDataOrToTheShownTabDoesNothing)
{
    // Holds the first build open, so the switch below meets a provider without a value.
    store->indexGoodsSteps.push_back({std::nullopt, nullptr, 800});
    // Listens directly and not through load(), which would wait until the data is there.
    subscription = container.listen(growthCenterControllerProvider, [this](const auto &) { ++changes; });
    movra::test::processPending();
    controller().switchPkTab(2);
    EXPECT_TRUE(subscription.read().isLoading());
    auto loading = startGameTask(container.readFuture(growthCenterControllerProvider));
    settle([&] { return loading.done(); });
    // The early switch to tab 2 is dropped and not remembered: the state arrives on tab 1.
    EXPECT_EQ(shown().pkTabIndex, 1);

    // Counts calls of the listener, so publishing an equal state again would be noticed as well.
    const int before = changes;
    controller().switchPkTab(1);
    EXPECT_EQ(changes, before);
    EXPECT_EQ(shown().pkTabIndex, 1);
}

// Type 2 goes to the daily path; type 1 and a missing type go to finishTask. A missing id is sent
// as 0 and does not stop the claim.
TEST_F(GrowthCenterControllerTest, AClaimTakesThePathOfItsTypeThenTheTaskUpdate)
{
    ASSERT_TRUE(load().hasValue());
    const struct
    {
        const char *name;
        const char *task;
        test::FakeGrowthStoreRepository::Finished sent;
    } cases[] = {
        {"daily", R"({"taskId": 6001, "taskType": 2})", {"goods-info/finishTaskDaily", 6001}},
        {"newbie", R"({"taskId": 5001, "taskType": 1})", {"goods-info/finishTask", 5001}},
        {"without a type", R"({"taskId": 5009})", {"goods-info/finishTask", 5009}},
        {"without an id", R"({"taskType": 2})", {"goods-info/finishTaskDaily", 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->finished.clear();
        const int updatesBefore = store->userGoodsCalls;
        auto claiming = run(controller().claimTask(task(c.task)));
        ASSERT_FALSE(claiming.error());
        ASSERT_EQ(store->finished.size(), 1u);
        EXPECT_EQ(store->finished[0], c.sent);
        // One more user goods request after each claim is the mark of the task update that follows
        // it.
        EXPECT_EQ(store->userGoodsCalls, updatesBefore + 1);
    }
}

TEST_F(GrowthCenterControllerTest, AClaimUpdatesCoinsAndTasksButNotGoodsOrRanks)
{
    ASSERT_TRUE(load().hasValue());
    // Leaves the default tab, so the comparison below also shows that a claim keeps the chosen
    // tab.
    controller().switchPkTab(2);
    const GrowthCenterState before = shown();
    // The server changed everything; only the task part may show it.
    store->userGoods.data.signStatus = SignStatus::unsigned_;
    store->userGoods.data.indexBackgroundUrl = QStringLiteral("https://x/other.png");
    store->userGoods.data.taskList = std::vector<TaskBean>{};
    store->indexGoods.data.goodsList = std::vector<StoreGoodsBean>{};
    store->claims.data = {task(R"({"taskId": 5001, "taskType": 1, "coin": 20})")};
    game->level.data.goldCoin = 140;
    game->week.data = rank(1, "other");

    auto claiming = run(controller().claimTask(task(R"({"taskId": 6001, "taskType": 2})")));
    ASSERT_FALSE(claiming.error());
    EXPECT_FALSE(claiming.state->value->updateError);

    // Starts from the state before the claim and replaces just the sign status, coins, task list
    // and claim list. Background, goods, ranks and tab must still be the old ones, although the
    // fakes now answer differently.
    GrowthCenterState expected = before;
    expected.signStatus = 0;
    expected.goldCoin = 140;
    expected.taskList = {};
    expected.claimList = store->claims.data;
    EXPECT_EQ(shown(), expected);
    // One after another, and the rank lists not at all.
    EXPECT_EQ(game->weekCalls, 1);
}

TEST_F(GrowthCenterControllerTest, ARefusedClaimRaisesAndAFailedUpdateIsReportedApart)
{
    ASSERT_TRUE(load().hasValue());
    const GrowthCenterState before = shown();
    const int updatesBefore = store->userGoodsCalls;

    store->finishSteps.push_back({std::nullopt, fakeGameFailure("任务未完成"), 0});
    auto refused = run(controller().claimTask(task(R"({"taskId": 5002, "taskType": 1})")));
    ASSERT_TRUE(refused.error());
    // A refusal comes through as the server's own error with its own text, unlike a failed load,
    // which is wrapped in a combined error with a general text.
    EXPECT_THROW(std::rethrow_exception(refused.error()), core::ResponseError);
    EXPECT_EQ(core::userFacingErrorMessage(refused.error()), QStringLiteral("任务未完成"));
    // After a refusal no task update is started.
    EXPECT_EQ(store->userGoodsCalls, updatesBefore);

    // Accepted, then the update fails: a claim with the update's failure.
    game->levelSteps.push_back({std::nullopt, fakeGameFailure("段位"), 0});
    auto accepted = run(controller().claimTask(task(R"({"taskId": 5001, "taskType": 1})")));
    ASSERT_FALSE(accepted.error());
    // The claim itself counts as done, so the task has no error. The update's failure travels
    // inside the result, where the caller can show it separately.
    ASSERT_TRUE(accepted.state->value->updateError);
    EXPECT_EQ(core::userFacingErrorMessage(accepted.state->value->updateError), QStringLiteral("段位"));
    // Still the one from the load: the update stops at the failed level request and never reaches
    // the claim list.
    EXPECT_EQ(store->claimListCalls, 1);
    // The user goods had already answered when the level failed, yet no part of the update is
    // published.
    EXPECT_EQ(shown(), before);
}

TEST_F(GrowthCenterControllerTest, TheContactLookupAsksTheServerThenFallsBackToTheQrCode)
{
    ASSERT_TRUE(load().hasValue());
    // The address in kfCode is what comes back as qrUrl when nothing was launched.
    store->contact.data.kfCode = QStringLiteral("https://x/qr.png");
    auto looking = run(controller().launchPhysicalGoodsCustomer());
    ASSERT_FALSE(looking.error());
    EXPECT_EQ(store->contactCalls, 1);
    EXPECT_FALSE(looking.state->value->launched);
    EXPECT_EQ(looking.state->value->qrUrl, QStringLiteral("https://x/qr.png"));

    store->contactSteps.push_back({std::nullopt, fakeGameFailure("忙"), 0});
    auto failing = run(controller().launchPhysicalGoodsCustomer());
    // A failed lookup is an error for the caller, not a result with an empty address.
    EXPECT_TRUE(failing.error());
}

} // namespace
} // namespace movra::features::store

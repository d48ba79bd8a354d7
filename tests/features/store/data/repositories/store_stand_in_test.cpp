// The store repository through the real API client against the in-process
// stand-in: what goes on the wire, every store path read into beans, and
// the PK gold that claims and check-ins raise and payments lower.

#include "features/store/data/repositories/store_repository.h"

#include "features/account/data/account_repository.h"
#include "features/game/data/repositories/game_repository.h"

#include "core/network/response_error.h"
#include "tests/features/store/data/store_stand_in_env.h"
#include "tests/support/await_task.h"

namespace movra::features::store {
namespace {

using test::await;

// Both repositories share one client, so gold read through `game` belongs to the account that buys
// and claims through `store`. The base class starts the server in its constructor, which runs
// before the member initializers here; the client can therefore be built against a running server.
// `client` has to stay declared ahead of the two repositories that are built from it.
class StoreStandInTest : public test_support::StoreStandInEnv
{
protected:
    // Asks the server on each call and goes through the game repository, so the balance is checked
    // independently of what a store call replied.
    qint64 gold() { return *await(game.loadUserPkInfo()).data.goldCoin; }

    std::shared_ptr<platform::HttpClient> client = clientWithToken(QStringLiteral("token-store"));
    StoreRepository store{client};
    game::GameRepository game{client};
};

TEST_F(StoreStandInTest, TheWireCarriesTheDomainIdAndNoNullKeys)
{
    await(store.getUserGoodsIndex()); // a POST without body
    EXPECT_EQ(lastBodyOf("goods-info/getUserGoodsIndex").dump(), R"({"domainId":"sd-1001"})");
    // The bodies are compared as dumped text, so key order counts too. The nullopt argument leaves
    // no key behind, while the empty list below stays as `[]`: empty is not the same as null on
    // the wire.
    await(store.updateUser(std::nullopt));
    EXPECT_EQ(lastBodyOf("user/update").dump(), R"({"domainId":"sd-1001"})");
    await(store.upUserDressList({}));
    EXPECT_EQ(lastBodyOf("goods-info/upUserDressList").dump(), R"({"dressList":[],"domainId":"sd-1001"})");
    await(store.userCheckInDaily()); // a GET: the domain id goes in the query
    const auto calls = server.calls();
    EXPECT_EQ(calls.back().method, "GET");
    EXPECT_TRUE(calls.back().body.empty());
    EXPECT_EQ(calls.back().query, (std::vector<std::pair<std::string, std::string>>{{"domainId", "sd-1001"}}));
}

TEST_F(StoreStandInTest, EveryStorePathReadsIntoItsBeans)
{
    const auto user = await(store.getUserGoodsIndex()).data;
    EXPECT_EQ(user.signStatus, SignStatus::unsigned_);
    // Fatal on purpose: the lines below dereference both optionals.
    ASSERT_TRUE(user.taskList && user.dailyTaskList);
    EXPECT_EQ(user.taskList->size(), 2u);
    EXPECT_EQ(user.dailyTaskList->at(0).taskType, TaskType::daily);
    EXPECT_TRUE(user.indexRoleUrl);
    // These two are tasks 5001 and 6001: the gold test claims exactly those and then finds the
    // list empty.
    EXPECT_EQ(await(store.claimTaskList()).data.size(), 2u);
    EXPECT_EQ(await(store.getIndexGoodsList()).data.goodsList->size(), 4u);

    const auto kinds = await(store.getKindGoodsList()).data;
    // The kinds come in two shapes. The first nests its goods one level deeper, in sub-kinds under
    // kindGoodsList; the third carries goodsList directly, and the second has no sub-kinds at all.
    ASSERT_EQ(kinds.size(), 3u);
    const auto &dress = *kinds[0].kindGoodsList;
    ASSERT_EQ(dress.size(), 5u);
    const auto &avatars = *dress[0].goodsList;
    ASSERT_EQ(avatars.size(), 2u);
    EXPECT_EQ(avatars[0].sellType, SellType::permanent);
    EXPECT_EQ(avatars[1].haveStatus, HaveStatus::owned); // owned and permanent: sold out
    EXPECT_EQ(avatars[1].sellStatus, SellStatus::soldOut);
    const auto &prizes = *kinds[2].goodsList;
    EXPECT_EQ(prizes[0].goodsType, GoodsType::physical);
    EXPECT_EQ(prizes[1].sellStatus, SellStatus::soldOut);
    EXPECT_FALSE(kinds[1].kindGoodsList);

    const auto dressKinds = await(store.getChangeDressKindList()).data;
    ASSERT_EQ(dressKinds.size(), 5u);
    // The fourth entry has id 6, so a kind's id can't be taken from its position in the list.
    EXPECT_EQ(dressKinds[3].id, 6);
    const auto worn = await(store.getUserDressList(3)).data;
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0].useStatus, UseStatus::inUse);
    // A kind with nothing owned answers with an empty list, not with an error.
    EXPECT_TRUE(await(store.getUserDressList(8)).data.empty());

    const auto week = await(store.loadUserDailyData()).data;
    ASSERT_EQ(week.data->size(), 7u);
    EXPECT_EQ(week.data->at(1).completeStatus, CheckInStatus::completed);
    EXPECT_EQ(week.data->at(2).completeStatus, CheckInStatus::incomplete);

    // 35 records in pages of 30: page 1 is full and announces another, page 2 holds the remaining
    // 5 and ends the list.
    const auto firstCoins = await(store.getUserGoldCoinRecord(1)).data;
    EXPECT_EQ(firstCoins.data->size(), 30u);
    EXPECT_EQ(firstCoins.haveNext, HaveNext::yes);
    const auto lastCoins = await(store.getUserGoldCoinRecord(2)).data;
    EXPECT_EQ(lastCoins.data->size(), 5u);
    EXPECT_EQ(lastCoins.haveNext, HaveNext::no);
    EXPECT_EQ(await(store.getUserGoodsRecord(2)).data.data->size(), 1u);

    EXPECT_TRUE(await(store.getGoodsRules()).data.richText->contains(QStringLiteral("<p>")));
    const auto contact = await(store.getGoodsAddVtData()).data;
    EXPECT_TRUE(contact.kfCode->endsWith(QStringLiteral("/static/image/kf_qr.png")));
    EXPECT_TRUE(contact.minAppDto && contact.minAppDto->appId);
}

TEST_F(StoreStandInTest, ThePkGoldPaysAndClaimsRaiseIt)
{
    // Later balances are expected relative to this reading, so the account's initial gold can
    // change without touching the test.
    const qint64 start = gold();
    await(store.userPayGoods(4101));
    EXPECT_EQ(gold(), start - 50);
    // The same purchase appears with opposite signs: the coin record has the change in gold (-50),
    // the goods record the price (50). Both lists put the newest entry first.
    EXPECT_EQ(await(store.getUserGoldCoinRecord(1)).data.data->at(0).coin, -50);
    EXPECT_EQ(await(store.getUserGoodsRecord(1)).data.data->at(0).coin, 50);
    EXPECT_EQ(await(store.getUserDressList(3)).data.size(), 2u);
    // Caught by hand because EXPECT_THROW would not let the code and message be examined.
    // ADD_FAILURE is reached only if the payment goes through.
    try {
        await(store.userPayGoods(4601)); // 500 coins
        ADD_FAILURE() << "paid";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(error.code(), 500);
        EXPECT_EQ(error.msg(), QStringLiteral("金币不足"));
    }
    EXPECT_THROW(await(store.userPayGoods(4101)), core::ResponseError); // owned for good
    // Neither refused payment took any gold.
    EXPECT_EQ(gold(), start - 50);

    await(store.finishTask(5001));
    await(store.finishTaskDaily(6001));
    EXPECT_EQ(gold(), start - 50 + 20 + 10);
    // The three refusals cover a repeated claim, an id sent to the wrong one of the two claim
    // calls, and a task whose goal isn't reached.
    EXPECT_THROW(await(store.finishTask(5001)), core::ResponseError);      // claimed
    EXPECT_THROW(await(store.finishTask(6001)), core::ResponseError);      // a daily task
    EXPECT_THROW(await(store.finishTaskDaily(6002)), core::ResponseError); // not finished
    EXPECT_TRUE(await(store.claimTaskList()).data.empty());

    await(store.userCheckInDaily());
    // 30 from the two tasks and 10 from the check-in, so the balance is now start - 10.
    EXPECT_EQ(gold(), start - 50 + 30 + 10);
    EXPECT_EQ(await(store.getUserGoodsIndex()).data.signStatus, SignStatus::signed_);
    EXPECT_THROW(await(store.userCheckInDaily()), core::ResponseError); // once a day

    // A PK prop bought here counts in the props shop.
    const auto countOf = [&](qint64 goodsId) {
        // A prop without a count reads as 0, a missing prop as -1. If 301 were missing before and
        // after the purchase, the check below would compare -1 with 0 and fail.
        const auto props = await(game.loadUserPkProps()).data;
        for (const auto &prop : *props.gameProps) {
            if (prop.goodsId == goodsId)
                return prop.count.value_or(0);
        }
        return qint64(-1);
    };
    const qint64 cards = countOf(301);
    await(store.userPayGoods(301));
    EXPECT_EQ(countOf(301), cards + 1);
    EXPECT_EQ(gold(), start - 50 + 40 - 30);
}

TEST_F(StoreStandInTest, OneAccountHasSevenClaimableTasksThatOthersLack)
{
    // The phone of the single account sd-2001.
    account::AccountRepository accounts{client};
    await(accounts.getVerificationCode(QStringLiteral("13800000002")));
    const auto login = await(accounts.phoneLogin({.code = "123456", .phone = "13800000002"})).data;
    ASSERT_EQ(login.domainId, QStringLiteral("sd-2001"));
    // A second client with the new token, on the same server. The fixture's `store` keeps its own
    // token, which lets the end of the test compare the two accounts.
    const auto many = clientWithToken(login.token.value_or(QString()));
    StoreRepository manyStore{many};
    game::GameRepository manyGame{many};
    const auto user = await(manyStore.getUserGoodsIndex()).data;
    EXPECT_EQ(user.taskList->size() + user.dailyTaskList->size(), 7u);
    EXPECT_EQ(await(manyStore.claimTaskList()).data.size(), 7u);
    const qint64 start = *await(manyGame.loadUserPkInfo()).data.goldCoin;
    await(manyStore.finishTask(5003));
    await(manyStore.finishTaskDaily(6004));
    EXPECT_EQ(*await(manyGame.loadUserPkInfo()).data.goldCoin, start + 25 + 12);
    // Seven claimable tasks less the two just claimed.
    EXPECT_EQ(await(manyStore.claimTaskList()).data.size(), 5u);

    // Another account has neither of the two.
    EXPECT_THROW(await(store.finishTask(5003)), core::ResponseError);
    EXPECT_THROW(await(store.finishTaskDaily(6004)), core::ResponseError);
    // The refused claims left this account's own two tasks claimable.
    EXPECT_EQ(await(store.claimTaskList()).data.size(), 2u);
}

} // namespace
} // namespace movra::features::store

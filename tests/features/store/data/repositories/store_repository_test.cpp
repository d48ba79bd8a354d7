// The store repository over the scripted client: the one request of every
// operation (verb, path, exact body), its replies as the caller sees them,
// and the goods rules kept for the run.

#include "features/store/data/repositories/store_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::store {
namespace {

using platform::Json;
using test::await;

// One row of the request table: an operation and the single request it has to send.
struct StoreSentCase
{
    const char *name;
    // The operation's task is dropped, as only the request matters here. A QCoro task starts
    // running when it is called, so the operation begins even though nobody awaits it.
    std::function<void(StoreRepository &)> call;
    const char *method;
    const char *path;
    const char *body; // nullptr: no body
};

// Each row runs one operation and compares what reached the scripted client. A nullptr body
// differs from a body with nothing in it: saving no picks still sends {"dressList":[]}, and a
// missing avatar sends {"avatarUrl":null}. For the record pages the caller gives only the page,
// and the repository adds the pageSize of 30.
TEST(StoreRepositoryTest, EveryOperationSendsItsRequest)
{
    // The second pick has a null virtualUrl, to show that the key is sent as null and not left
    // out.
    const std::vector<Json> picks{Json{{"goodsId", 4101}, {"kindId", 3}, {"virtualUrl", "https://a/v.png"}},
                                  Json{{"goodsId", 4201}, {"kindId", 6}, {"virtualUrl", nullptr}}};
    const std::vector<StoreSentCase> cases = {
        {"claimable tasks", [](StoreRepository &r) { r.claimTaskList(); }, "GET", "goods-info/claimTaskList", nullptr},
        {"index goods", [](StoreRepository &r) { r.getIndexGoodsList(); }, "GET", "goods-info/getIndexGoodsList",
         nullptr},
        {"user goods", [](StoreRepository &r) { r.getUserGoodsIndex(); }, "POST", "goods-info/getUserGoodsIndex",
         nullptr},
        {"dress kinds", [](StoreRepository &r) { r.getChangeDressKindList(); }, "POST",
         "goods-info/getChangeDressKindList", nullptr},
        {"dress items", [](StoreRepository &r) { r.getUserDressList(5); }, "POST", "goods-info/getUserDressList",
         R"({"kindId":5})"},
        {"dress save", [&](StoreRepository &r) { r.upUserDressList(picks); }, "POST", "goods-info/upUserDressList",
         R"({"dressList":[{"goodsId":4101,"kindId":3,"virtualUrl":"https://a/v.png"},)"
         R"({"goodsId":4201,"kindId":6,"virtualUrl":null}]})"},
        {"dress save without picks", [](StoreRepository &r) { r.upUserDressList({}); }, "POST",
         "goods-info/upUserDressList", R"({"dressList":[]})"},
        {"avatar", [](StoreRepository &r) { r.updateUser(QStringLiteral("https://a/1.png")); }, "POST",
         "user/update", R"({"avatarUrl":"https://a/1.png"})"},
        {"no avatar", [](StoreRepository &r) { r.updateUser(std::nullopt); }, "POST", "user/update",
         R"({"avatarUrl":null})"},
        {"check-in week", [](StoreRepository &r) { r.loadUserDailyData(); }, "GET", "user-task/loadUserDailyData",
         nullptr},
        {"check in", [](StoreRepository &r) { r.userCheckInDaily(); }, "GET", "user-task/userCheckInDaily", nullptr},
        {"claim", [](StoreRepository &r) { r.finishTask(5001); }, "POST", "goods-info/finishTask",
         R"({"taskId":5001})"},
        {"claim daily", [](StoreRepository &r) { r.finishTaskDaily(6001); }, "POST", "goods-info/finishTaskDaily",
         R"({"taskId":6001})"},
        {"mall kinds", [](StoreRepository &r) { r.getKindGoodsList(); }, "GET", "goods-info/getKindGoodsList",
         nullptr},
        {"pay", [](StoreRepository &r) { r.userPayGoods(4101); }, "POST", "goods-info/userPayGoods",
         R"({"goodsId":4101})"},
        {"rules", [](StoreRepository &r) { r.getGoodsRules(); }, "POST", "goods-info/getGoodsRules", nullptr},
        {"prize contact", [](StoreRepository &r) { r.getGoodsAddVtData(); }, "POST", "user/getGoodsAddVtData",
         nullptr},
        {"goods records", [](StoreRepository &r) { r.getUserGoodsRecord(1); }, "POST",
         "goods-info/getUserGoodsRecord", R"({"page":1,"pageSize":30})"},
        {"coin records", [](StoreRepository &r) { r.getUserGoldCoinRecord(2); }, "POST",
         "goods-info/getUserGoldCoinRecord", R"({"page":2,"pageSize":30})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new client and repository per row, so requests of earlier rows cannot count towards
        // the one expected here.
        test::ScriptedClient api;
        StoreRepository repository(api.client);
        c.call(repository);
        wordbook::test_support::expectOneRequest(api, c.method, c.path, c.body);
    }
}

// For tests of what the caller gets back: script a reply with answer(), then await one repository
// call.
class StoreRepliesTest : public ::testing::Test
{
protected:
    // Replaces the whole list of replies with this one, so nothing left over from an earlier step
    // can answer the next call. It has to be set before the call.
    void answer(Json envelope) { api.api->replies = {std::move(envelope)}; }
    // Wraps a value in a successful envelope. data(nullptr) gives an explicit null, which is not
    // the same input as an envelope without the key.
    static Json data(Json value) { return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(value)}}; }

    // Declared before `repository`, whose initialiser takes the client from it.
    test::ScriptedClient api;
    StoreRepository repository{api.client};
};

// Runs the three operations that return a bare ResponseBase through the same replies. Both 0 and
// 200 count as success, and the caller gets the code as it was sent, not a unified one. Code 500
// becomes a ResponseError that carries the server's code and message on to the caller.
TEST_F(StoreRepliesTest, CodesZeroAndTwoHundredSucceedAndOthersRaiseWithTheirMessage)
{
    const struct
    {
        const char *name;
        std::function<QCoro::Task<core::ResponseBase>(StoreRepository &)> call;
    } calls[] = {
        {"check in", [](StoreRepository &r) { return r.userCheckInDaily(); }},
        {"claim", [](StoreRepository &r) { return r.finishTask(1); }},
        {"pay", [](StoreRepository &r) { return r.userPayGoods(1); }},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.name);
        for (const qint64 code : {0, 200}) {
            answer(Json{{"code", code}, {"msg", "ok"}});
            EXPECT_EQ(await(c.call(repository)).code, code);
        }
        answer(Json{{"code", 500}, {"msg", "金币不足"}});
        try {
            await(c.call(repository));
            // Reached only if the failing code was taken for a success.
            ADD_FAILURE() << "accepted";
        } catch (const core::ResponseError &error) {
            EXPECT_EQ(error.code(), 500);
            EXPECT_EQ(error.msg(), QStringLiteral("金币不足"));
        }
    }
}

// Replies fall into two groups. Where a single object is expected, as for the index goods and the
// check-in week, missing data is an error. Where a list is expected, a missing key, a null and an
// empty array all come back as an empty list.
TEST_F(StoreRepliesTest, MissingDataFailsADataReplyAndEmptiesAListReply)
{
    const Json noData{{"code", 200}, {"msg", "ok"}};
    answer(noData);
    EXPECT_THROW(await(repository.getIndexGoodsList()), core::ResponseError);
    answer(noData);
    EXPECT_THROW(await(repository.loadUserDailyData()), core::ResponseError);
    answer(noData);
    EXPECT_TRUE(await(repository.claimTaskList()).data.empty());
    answer(data(nullptr));
    EXPECT_TRUE(await(repository.getKindGoodsList()).data.empty());
    answer(data(Json::array()));
    EXPECT_TRUE(await(repository.getChangeDressKindList()).data.empty());

    // A failing code reaches the caller before the data is looked at.
    answer(Json{{"code", 500}, {"msg", "系统繁忙"}, {"data", Json::array({1})}});
    // The data [1] is no valid list of kinds, so converting it first would raise a JsonTypeError.
    // Getting a ResponseError shows that the code was checked before.
    EXPECT_THROW(await(repository.getKindGoodsList()), core::ResponseError);
}

// Follows replies through the envelope into nested beans, then feeds in wrong kinds at three
// depths: a price far inside, an envelope that is an array, and one that is plain text.
TEST_F(StoreRepliesTest, RepliesConvertIntoTheirBeansAndAWrongKindNamesItsPlace)
{
    answer(data(Json::parse(R"([{"kindName": "装扮", "kindGoodsList": [{"kindName": "头像",
        "goodsList": [{"goodsId": 4101, "goodsPrice": 50, "sellType": 5, "haveStatus": 9}]}]}])")));
    const auto kinds = await(repository.getKindGoodsList()).data;
    ASSERT_EQ(kinds.size(), 1u);
    const auto &avatar = kinds[0].kindGoodsList->at(0).goodsList->at(0);
    // Sent as the integer 50 and read as a double.
    EXPECT_EQ(avatar.goodsPrice, 50.0);
    EXPECT_EQ(avatar.sellType, SellType::permanent);
    EXPECT_EQ(avatar.haveStatus, std::nullopt); // an unknown code

    answer(data(Json{{"richText", "<p>规则</p>"}}));
    EXPECT_EQ(await(repository.getGoodsRules()).data.richText, QStringLiteral("<p>规则</p>"));
    answer(data(Json{{"kfCode", "https://a/qr.png"}, {"minAppDto", {{"appId", "gh"}}}}));
    EXPECT_EQ(await(repository.getGoodsAddVtData()).data.minAppDto->appId, QStringLiteral("gh"));
    // The page bean has a `data` list of its own, so the records sit in the envelope's data.data;
    // haveNext stands beside the inner list. The negative coin has to keep its sign.
    answer(data(Json{{"data", Json::array({Json{{"coin", -20}, {"desc", "兑换"}}})}, {"haveNext", 1}}));
    const auto coins = await(repository.getUserGoldCoinRecord(1)).data;
    EXPECT_EQ(coins.data->at(0).coin, -20);
    EXPECT_EQ(coins.haveNext, HaveNext::yes);

    answer(data(Json::parse(R"([{"kindGoodsList": [{"goodsList": [{"goodsPrice": "50"}]}]}])")));
    try {
        await(repository.getKindGoodsList());
        ADD_FAILURE() << "read";
    } catch (const platform::JsonTypeError &error) {
        // The path starts at the envelope, so the bean's own path follows "data[0]". It names the
        // exact price that was sent as text.
        EXPECT_EQ(error.path(), "data[0].kindGoodsList[0].goodsList[0].goodsPrice");
    }
    answer(Json::array());
    EXPECT_THROW(await(repository.getUserGoodsIndex()), platform::JsonTypeError); // no object
    answer(Json("text"));
    EXPECT_THROW(await(repository.claimTaskList()), platform::JsonTypeError);
}

// Two replies are scripted with different texts, so the text received tells which request it came
// from. Plain reads must stay on the first; only refresh() may move on to the second.
TEST(StoreGoodsRulesProviderTest, LoadsOnceAndAgainOnlyWhenRefreshed)
{
    test::ScriptedClient api;
    const auto rules = [](const char *text) {
        return Json{{"code", 200}, {"msg", "ok"}, {"data", {{"richText", text}}}};
    };
    api.api->replies = {rules("<p>一</p>"), rules("<p>二</p>")};
    // Only the HTTP client is overridden; the repository and rules providers under test are the
    // real ones, built on it by the container.
    platform::Container container{{.overrides = {core::apiHttpClientProvider.overrideWithValue(api.client)}}};

    EXPECT_EQ(await(container.readFuture(storeGoodsRulesProvider)).richText, QStringLiteral("<p>一</p>"));
    // The second reply is already waiting, so a repeated request would show up here as its text
    // and in the request count below.
    EXPECT_EQ(await(container.readFuture(storeGoodsRulesProvider)).richText, QStringLiteral("<p>一</p>"));
    EXPECT_EQ(api.api->requests.size(), 1u);
    // Repeated reads give the same repository, not a new one each time.
    EXPECT_EQ(container.read(storeRepositoryProvider), container.read(storeRepositoryProvider));

    container.refresh(storeGoodsRulesProvider);
    EXPECT_EQ(await(container.readFuture(storeGoodsRulesProvider)).richText, QStringLiteral("<p>二</p>"));
    // The refresh and the read after it sent one request between them, not one each.
    EXPECT_EQ(api.api->requests.size(), 2u);
}

} // namespace
} // namespace movra::features::store

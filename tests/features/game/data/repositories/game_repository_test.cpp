// The game repository over the scripted client: the one request of every
// operation (verb, path, key order and JSON kinds) and its replies as the
// caller sees them.

#include "features/game/data/pk_record_service.h"
#include "features/game/data/repositories/game_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::game {
namespace {

using platform::Json;
using test::await;

// One row of the request table: the call to make on a fresh repository and the verb, path and JSON
// text that must leave the client. The path has no host, since the scripted client stands in for
// the network.
struct GameSentCase
{
    const char *name;
    std::function<void(GameRepository &)> call;
    const char *method;
    const char *path;
    const char *body; // nullptr: no body
};

// Each row runs one operation and compares the request as it was sent. The body is given as text,
// so key order and an explicit null count as much as the values: a save without records must send
// "userPkJsonList":null rather than drop the key.
TEST(GameRepositoryTest, EveryOperationSendsItsRequest)
{
    // The arguments are not in the order of the JSON keys: 3000 becomes time, 7 score, 42 userId,
    // 5 wordBasicId and true wrong, as the "save" row spells out.
    const std::vector<Json> records{PkRecordService::answer(3000, 7, 42, 5, true)};
    const std::vector<GameSentCase> cases = {
        {"match", [](GameRepository &r) { r.matchUserPk(2, 1, 3, 42); }, "POST", "user-pk/matchUserPk",
         R"({"gameType":2,"grade":1,"rank":3,"userId":42})"},
        {"save", [&](GameRepository &r) { r.saveUserPkRecord(1, 2, 3, 77, records, 1, "[5,3,7]"); }, "POST",
         "user-pk/saveUserPkRecord",
         R"({"gameType":1,"grade":2,"rank":3,"winOrLose":1,"seasonGradeId":77,)"
         R"("userPkJsonList":[{"time":3000,"userId":42,"wordBasicId":5,"wrong":true,"score":7}],"wrongWordsId":"[5,3,7]"})"},
        {"save without records", [](GameRepository &r) { r.saveUserPkRecord(3, 0, 0, 0, std::nullopt, 3, ""); },
         "POST", "user-pk/saveUserPkRecord",
         R"({"gameType":3,"grade":0,"rank":0,"winOrLose":3,"seasonGradeId":0,"userPkJsonList":null,"wrongWordsId":""})"},
        {"level of a grade", [](GameRepository &r) { r.loadUserPkInfo(2); }, "POST", "user-pk/loadUserPkInfo",
         R"({"grade":2})"},
        {"level without a grade", [](GameRepository &r) { r.loadUserPkInfo(); }, "POST", "user-pk/loadUserPkInfo",
         R"({"grade":null})"},
        {"games left", [](GameRepository &r) { r.getUserDayPk(); }, "POST", "user-pk/getUserDayPk", nullptr},
        {"grades", [](GameRepository &r) { r.getPkGrade(); }, "POST", "user-pk/getPkGrade", nullptr},
        {"rules", [](GameRepository &r) { r.getPkRules(); }, "POST", "user-pk/getPkRules", nullptr},
        {"week", [](GameRepository &r) { r.getWeekPkRank(); }, "GET", "user-pk/getWeekPkRank", nullptr},
        {"month", [](GameRepository &r) { r.getMonthPkRank(); }, "GET", "user-pk/getMonthPkRank", nullptr},
        {"props", [](GameRepository &r) { r.loadUserPkProps(); }, "GET", "user-pk/loadUserPkProps", nullptr},
        {"use a prop", [](GameRepository &r) { r.usePkProps(9); }, "POST", "user-pk/usePkProps", R"({"goodsId":9})"},
    };
    // Client and repository are rebuilt for each row, so the check for a single request can't
    // count one left by the row before. The calls drop their tasks without awaiting them: a QCoro
    // task starts running at the call, so the request goes out anyway.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        GameRepository repository(api.client);
        c.call(repository);
        wordbook::test_support::expectOneRequest(api, c.method, c.path, c.body);
    }
}

TEST(GameRepositoryTest, RepliesAsTheCallerSeesThem)
{
    test::ScriptedClient api;
    GameRepository repository(api.client);
    // Replaces the whole reply queue with one envelope, so a reply left over from an earlier step
    // can't answer the next call.
    const auto answer = [&api](Json envelope) { api.api->replies = {std::move(envelope)}; };
    const auto data = [](Json value) { return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(value)}}; };

    // Every list form of the grades.
    const Json grades = Json::array({Json{{"id", 1}, {"name", "小学"}}, Json{{"id", 2}, {"name", "初中"}}});
    // The same two grades arrive as a bare array in data, as data.list, and as rows beside code
    // with no data at all. All three must read alike.
    for (const Json &form : {data(grades), data(Json{{"list", grades}}),
                             Json{{"code", 200}, {"msg", "ok"}, {"rows", grades}}}) {
        answer(form);
        const auto read = await(repository.getPkGrade()).data;
        // The size is asserted first because the next line indexes the second element.
        ASSERT_EQ(read.size(), 2u) << form.dump();
        EXPECT_EQ(read[1].name, QStringLiteral("初中"));
    }

    answer(data(Json{{"richText", "<p>规则</p>"}}));
    EXPECT_EQ(await(repository.getPkRules()).data.richText, QStringLiteral("<p>规则</p>"));
    // Code 200 alone is not enough for an operation that returns data: without the data key the
    // caller gets a ResponseError.
    answer(Json{{"code", 200}, {"msg", "ok"}});
    EXPECT_THROW(await(repository.matchUserPk(1, 1, 1, 1)), core::ResponseError); // no data
    // A refusal in the envelope surfaces as an exception that carries the server's msg unchanged,
    // even for an operation whose reply has no data to read.
    answer(Json{{"code", 500}, {"msg", "今日次数已用完"}});
    try {
        await(repository.usePkProps(3));
        ADD_FAILURE() << "accepted";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(error.msg(), QStringLiteral("今日次数已用完"));
    }

    // A malformed reply fails with the place of the wrong value.
    answer(data(Json{{"crushBean", {{{"idList", "1,2"}}}}}));
    // idList holds the text "1,2" where a list is expected. The error path names the element too,
    // so [0] points at the first entry of crushBean.
    try {
        await(repository.matchUserPk(1, 1, 1, 1));
        ADD_FAILURE() << "read";
    } catch (const platform::JsonTypeError &error) {
        EXPECT_EQ(error.path(), "data.crushBean[0].idList");
    }
    answer(Json::array());
    EXPECT_THROW(await(repository.getUserDayPk()), platform::JsonTypeError); // no object
}

} // namespace
} // namespace movra::features::game

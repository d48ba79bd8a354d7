// The my area repository over the scripted client: the request of each of
// its five operations and its replies as the caller sees them.

#include "features/my/data/repositories/my_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::my {
namespace {

using platform::Json;
using test::await;

// Checks the my area repository at its boundary with the network, using a client that records
// requests and plays back scripted envelopes. The first test runs a table of calls and compares
// each request's path and body. The second sets a reply, awaits the call and looks at the parsed
// data or the exception, so every reply must be set before its call.
TEST(MyRepositoryTest, EveryOperationSendsItsRequest)
{
    // The null goodsId stands for a kind with nothing picked; it must reach the body as null and
    // not be dropped.
    const std::vector<Json> dress{Json{{"kindId", 3}, {"goodsId", 4101}}, Json{{"kindId", 6}, {"goodsId", nullptr}}};
    const struct
    {
        const char *name;
        std::function<void(MyRepository &)> call;
        const char *path;
        const char *body; // nullptr: no body
    } cases[] = {
        {"detail", [](MyRepository &r) { r.getUserDetail(); }, "user/getUserDetail", nullptr},
        {"menu", [](MyRepository &r) { r.userMenu(); }, "user/userMenu", nullptr},
        {"nickname", [](MyRepository &r) { r.updateUser({.nickName = QStringLiteral("小明")}); }, "user/update",
         R"({"nickName":"小明","avatarUrl":null})"},
        {"avatar", [](MyRepository &r) { r.updateUser({.avatarUrl = QStringLiteral("https://a/1.png")}); },
         "user/update", R"({"nickName":null,"avatarUrl":"https://a/1.png"})"},
        {"both", [](MyRepository &r) { r.updateUser({QStringLiteral("小明"), QStringLiteral("")}); }, "user/update",
         R"({"nickName":"小明","avatarUrl":""})"},
        {"avatar and frame", [&](MyRepository &r) { r.upUserAvatar(dress); }, "goods-info/upUserAvatar",
         R"({"upUserDressParams":[{"kindId":3,"goodsId":4101},{"kindId":6,"goodsId":null}]})"},
        {"no picks", [](MyRepository &r) { r.upUserAvatar({}); }, "goods-info/upUserAvatar",
         R"({"upUserDressParams":[]})"},
        {"owned frames", [](MyRepository &r) { r.getUserDressList(6); }, "goods-info/getUserDressList",
         R"({"kindId":6})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Client and repository are rebuilt for each case, so that exactly one request can be
        // expected.
        test::ScriptedClient api;
        MyRepository repository(api.client);
        c.call(repository);
        // For the profile save the body tells unset from empty: an unset field is written as null,
        // an empty string as "".
        wordbook::test_support::expectOneRequest(api, "POST", c.path, c.body);
    }
}

TEST(MyRepositoryTest, RepliesAsTheCallerSeesThem)
{
    test::ScriptedClient api;
    MyRepository repository(api.client);
    // Leaves one envelope as the only reply, whatever the previous step had set.
    const auto answer = [&api](Json envelope) { api.api->replies = {std::move(envelope)}; };
    const auto data = [](Json value) { return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(value)}}; };

    answer(data(Json{{"nickName", "林小明"}, {"userRole", 2}, {"parentalStatus", 3}, {"studyData", {{"wordsTotal", 9}}}}));
    const auto detail = await(repository.getUserDetail()).data;
    EXPECT_EQ(detail.userRole, 2);
    EXPECT_EQ(detail.studyData->wordsTotal, 9);
    // The detail needs data, so a successful code without it still throws.
    answer(Json{{"code", 200}, {"msg", "ok"}});
    EXPECT_THROW(await(repository.getUserDetail()), core::ResponseError); // no data

    answer(data(Json::array({Json{{"menuName", "设置"}, {"menuType", 4.0}}, Json{{"menuType", 1}}})));
    const auto menu = await(repository.userMenu()).data;
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].menuType, 4);
    EXPECT_FALSE(menu[1].menuName);
    // An empty array is a valid menu, unlike missing data.
    answer(data(Json::array()));
    EXPECT_TRUE(await(repository.userMenu()).data.empty());
    answer(data(Json::array({Json{{"menuType", "web"}}})));
    try {
        await(repository.userMenu());
        ADD_FAILURE() << "read";
    } catch (const platform::JsonTypeError &error) {
        // The path counts from the envelope's root and includes the index, so a failure inside a
        // list can be traced to its entry.
        EXPECT_EQ(error.path(), "data[0].menuType");
    }

    answer(data(Json::array({Json{{"goodsId", 4201}, {"useStatus", 1}}})));
    EXPECT_EQ(await(repository.getUserDressList(6)).data.at(0).useStatus, store::UseStatus::inUse);
    // Code 0 passes as success here just as 200 does, and this save needs no data in its reply.
    answer(Json{{"code", 0}, {"msg", ""}});
    EXPECT_EQ(await(repository.upUserAvatar({})).code, 0);
    answer(Json{{"code", 500}, {"msg", "昵称不能为空"}});
    EXPECT_THROW(await(repository.updateUser({.nickName = QString()})), core::ResponseError);
    // An envelope that is no object fails as a type error, before there is a code or message to
    // build a ResponseError from.
    answer(Json::array());
    EXPECT_THROW(await(repository.userMenu()), platform::JsonTypeError); // no object
}

} // namespace
} // namespace movra::features::my

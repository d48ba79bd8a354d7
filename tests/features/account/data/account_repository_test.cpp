/*
 * Checks the account repository against a scripted API client: the request each method builds, how
 * the answer envelope is unwrapped, and which failures are thrown to the caller. Scripted replies
 * are used up in order and the requests are recorded, so the sequence of calls in a test has to
 * match its list of replies. One test uses a client with the real signing step, to show that a
 * token given by the caller ends up in the headers; the last one builds the repository through its
 * provider.
 */
#include "features/account/data/account_repository.h"

#include "core/network/request_signer.h"
#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/shared/support/api_client_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::account {
namespace {

using core::ResponseError;
using platform::Json;
using test::await;

// The entry in a request's extra map that carries a caller's token to the signing step. The tests
// check both that it is set when a token is given and that it is absent otherwise.
const QString kOverrideKey = QString::fromLatin1(core::RequestSigner::kTokenOverrideKey);

TEST(AccountRepositoryTest, EachMethodSendsItsRequest)
{
    const struct
    {
        const char *name;
        // Each lambda awaits its own call, so the request has been recorded by the time it
        // returns.
        std::function<void(AccountRepository &)> call;
        const char *method;
        const char *url;
        const char *body; // nullptr: no body
    } cases[] = {
        {"code", [](AccountRepository &r) { await(r.getVerificationCode("13800000001")); }, "GET",
         "user/getVerificationCode?phone=13800000001", nullptr},
        {"login", [](AccountRepository &r) { await(r.phoneLogin({.code = "123456", .phone = "138"})); }, "POST",
         "user/phoneLogin", R"({"code":"123456","phone":"138"})"},
        {"one click",
         [](AccountRepository &r) { await(r.oneClickLogin({.appKey = "k", .loginDevice = "pc", .token = "t"})); },
         "POST", "user/oneClickLogin", R"({"appKey":"k","loginDevice":"pc","token":"t"})"},
        {"family, no id", [](AccountRepository &r) { await(r.getAllUserInfoList("")); }, "POST",
         "childUser/getAllUserInfoList", "{}"},
        {"family abc", [](AccountRepository &r) { await(r.getAllUserInfoList("abc")); }, "POST",
         "childUser/getAllUserInfoList", R"({"domainId":"abc"})"},
        {"switch", [](AccountRepository &r) { await(r.changeChildUser("c1", "Windows")); }, "POST",
         "childUser/changeChildUser", R"({"domainId":"c1","loginDevice":"Windows"})"},
        {"add child", [](AccountRepository &r) { await(r.addChildUserInfo({.userName = "小红"})); }, "POST",
         "childUser/addChildUserInfo", R"({"userName":"小红"})"},
        {"delete", [](AccountRepository &r) { await(r.deleteUser({.selectReason = "其他"})); }, "POST",
         "user/deleteUser", R"({"selectReason":"其他"})"},
        {"ads user", [](AccountRepository &r) { await(r.registerAdsUser("")); }, "GET",
         "userAds/registerAdsUser?oaId=", nullptr},
        {"ads version", [](AccountRepository &r) { await(r.getAdsVersion("oa-1")); }, "GET",
         "userAds/getAdsVersion?oaId=oa-1", nullptr},
    };
    // Empty arguments are treated differently per method: an empty family id is left out and the
    // body is {}, while an empty oaId is still sent as "oaId=".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh client for each case keeps the request count at one and makes last() the request
        // of this case.
        test::ScriptedClient api;
        // Data that every answer type accepts.
        api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", Json::object()}}};
        // This answer's data is a plain number, so the empty object used for the others would fail
        // to convert.
        if (std::string(c.name) == "ads version")
            api.api->replies = {Json{{"code", 200}, {"data", 3}}};
        AccountRepository repository(api.client);
        c.call(repository);
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().method, c.method);
        EXPECT_EQ(api.last().url().toString(), QStringLiteral("https://api.example/") + QString::fromUtf8(c.url));
        // A null body means the request must have none at all, which is not the same as the empty
        // object "{}" of the family request.
        if (c.body) {
            ASSERT_NE(api.last().jsonBody(), nullptr);
            EXPECT_EQ(api.last().jsonBody()->dump(), c.body);
        } else {
            EXPECT_FALSE(api.last().hasBody());
        }
        // None of these calls passes a token, so no override may be present.
        EXPECT_FALSE(api.last().extra.contains(kOverrideKey));
    }
}

TEST(AccountRepositoryTest, UnwrapsAnswersAndTreatsCodeZeroAsSuccess)
{
    test::ScriptedClient api;
    // The replies belong, in order, to the login, family, ads version and verification code calls
    // below.
    api.api->replies = {
        Json::parse(R"({"code": 0, "data": {"token": "t-1", "domainId": "d-1", "haveChild": 0}})"),
        Json::parse(R"({"code": 200, "msg": "ok", "data": {"topText": "选择账户", "canAdd": 1.9,
                        "userList": [{"domainId": "d-1", "defaultChild": 0}]}})"),
        Json::parse(R"({"code": 200, "data": 2.7})"),
        Json::parse(R"({"code": 200, "msg": "已发送"})"),
    };
    AccountRepository repository(api.client);

    const auto login = await(repository.phoneLogin({.code = "1", .phone = "2"}));
    // The success code is handed on as received: 0 is accepted like 200 but not rewritten to it.
    EXPECT_EQ(login.code, 0);
    EXPECT_EQ(login.data.token, QStringLiteral("t-1"));
    // A 0 from the server must arrive as a present value, not as an absent one.
    EXPECT_EQ(login.data.haveChild, 0);

    const auto family = await(repository.getAllUserInfoList("d-1"));
    EXPECT_EQ(family.data.canAdd, 1);
    ASSERT_TRUE(family.data.userList);
    EXPECT_EQ(family.data.userList->front().domainId, QStringLiteral("d-1"));

    // Bare numbers are truncated like the bean fields: 2.7 gives 2.
    EXPECT_EQ(await(repository.getAdsVersion("oa")).data, 2);
    // This method returns the envelope alone, so a reply without data is a success here, unlike
    // for getAdsVersion.
    EXPECT_EQ(await(repository.getVerificationCode("138")).msg, QStringLiteral("已发送"));
}

TEST(AccountRepositoryTest, FailuresReachTheCaller)
{
    test::ScriptedClient api;
    // Five replies for the five calls below, in the same order; inserting a call shifts every
    // later expectation.
    api.api->replies = {
        Json::parse(R"({"code": 500, "msg": "验证码错误", "data": {"nickName": 5}})"),
        Json::parse(R"({"code": 200, "msg": "ok"})"),
        Json::parse(R"({"code": 200, "data": {"nickName": 5}})"),
        Json::parse(R"({"code": 401, "msg": "无权访问"})"),
        Json::parse(R"({"code": 200, "data": "1"})"),
    };
    AccountRepository repository(api.client);

    // The failing code wins over data that would not convert.
    try {
        // The reply is wrong twice: code 500, and a number where nickName needs text. If the data
        // were converted first, a JsonTypeError would come out and the server's message would be
        // lost.
        await(repository.phoneLogin({}));
        ADD_FAILURE() << "no error";
    } catch (const ResponseError &error) {
        EXPECT_STREQ(error.what(), "[500] 验证码错误");
    }
    // A success envelope without data is a failure too.
    EXPECT_THROW(await(repository.getAdsVersion("oa")), ResponseError);
    // Here the code is 200, so the same bad nickName now surfaces as a conversion error.
    EXPECT_THROW(await(repository.phoneLogin({})), platform::JsonTypeError);
    EXPECT_THROW(await(repository.deleteUser({})), ResponseError);
    // Text is not turned into a number, even when it holds digits: "1" is refused.
    EXPECT_THROW(await(repository.getAdsVersion("oa")), platform::JsonTypeError);
}

TEST(AccountRepositoryTest, AGivenTokenSignsTheFamilyRequests)
{
    // The application's API client with no stored login, the scripted
    // answer behind its signing step.
    auto client = test::makeTestApiClient(QStringLiteral("https://api.example/"));
    auto scripted = std::make_shared<test::ScriptedApi>();
    // Interceptors run in the order they were added, so the recorded requests already carry the
    // headers set by the signing step.
    client->addInterceptor(scripted);
    scripted->replies = {
        Json::parse(R"({"code": 200, "data": {"userList": []}})"),
        Json::parse(R"({"code": 200, "data": {"token": "t-child"}})"),
        Json::parse(R"({"code": 200, "data": {"userList": []}})"),
    };
    AccountRepository repository(client);

    await(repository.getAllUserInfoList("", "t-login"));
    await(repository.changeChildUser("c1", "Windows", "t-login"));
    // This loop has to run before the next call, which sends no token and would fail these checks.
    for (const auto &request : scripted->requests) {
        EXPECT_EQ(request.extra.value(kOverrideKey).toString(), QStringLiteral("t-login"));
        // The repository only puts the token into extra; finding it in the header shows that the
        // signing step picked it up.
        EXPECT_EQ(request.headers.value("token"), "t-login");
        EXPECT_FALSE(request.headers.value("sign").isEmpty());
    }

    // Without one the stored login (none here) is used.
    await(repository.getAllUserInfoList("d-1"));
    EXPECT_FALSE(scripted->requests.back().extra.contains(kOverrideKey));
    EXPECT_TRUE(scripted->requests.back().headers.value("token").isEmpty());
}

TEST(AccountRepositoryTest, ProviderBuildsTheRepositoryOnTheApiClient)
{
    test::ScriptedClient api;
    // The override replaces the network client beneath the repository, so the provider's own
    // building code is what runs.
    platform::Container container({.overrides = {core::apiHttpClientProvider.overrideWithValue(api.client)}});
    const auto repository = container.read(accountRepositoryProvider);
    // Reading the provider again must give the same repository, not build a second one.
    EXPECT_EQ(container.read(accountRepositoryProvider), repository);
    await(repository->registerAdsUser("oa"));
    ASSERT_EQ(api.api->requests.size(), 1u);
    // path leaves out the query, so the oaId parameter does not appear here.
    EXPECT_EQ(api.last().path, QStringLiteral("userAds/registerAdsUser"));
}

} // namespace
} // namespace movra::features::account

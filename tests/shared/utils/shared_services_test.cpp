/*
 * Exercises four helpers against fakes: silent refresh, clipboard copy, the textbook unit gateway
 * and the WeChat service. Coroutines are driven to their end with await, so each check runs after
 * the call has finished. The first two are judged by the process-wide toast queue, the gateway by
 * the request that a scripted client recorded, and the WeChat service by the method calls that
 * reach a fake plug-in over a local messenger.
 */
#include "shared/utils/clipboard_copy.h"
#include "shared/utils/refresh_silently.h"
#include "shared/utils/textbook_unit_gateway.h"
#include "shared/utils/we_chat_service.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/await_task.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using platform::Json;
using test::await;

// Lists the messages of the pending toasts in queue order, so that comparing the whole list
// catches an extra toast as well as a missing one.
QStringList toastTexts()
{
    QStringList texts;
    for (const auto &request : core::AppToast::pending())
        texts << request.message;
    return texts;
}

// The toast queue outlives a test, so it is cleared on both sides; a toast left behind would
// otherwise appear in the next test's list.
class ToastTest : public ::testing::Test
{
protected:
    void SetUp() override { core::AppToast::resetForTests(); }
    void TearDown() override { core::AppToast::resetForTests(); }
};

using RefreshSilently = ToastTest;

TEST_F(RefreshSilently, SwallowsEveryErrorAndToastsOnlyNewOnesWhenAsked)
{
    // Throwing this object copies it, and the copy must still count as announced for its row to
    // expect no toast.
    platform::HttpError announced(platform::HttpErrorKind::connectionError, {}, QStringLiteral("refused"));
    core::markNetworkErrorNotified(announced);
    const core::ResponseError rejected(core::ResponseBase{.code = 500, .msg = QStringLiteral("服务繁忙")});

    // A response error shows its own message, an error without a text for users shows 加载失败, and an
    // answer of false keeps even a new error quiet.
    const struct
    {
        std::function<void()> fail;
        bool ask;
        QStringList toasts;
    } cases[] = {
        {[&] { throw rejected; }, true, {QStringLiteral("服务繁忙")}},
        {[&] { throw rejected; }, false, {}},
        {[&] { throw announced; }, true, {}},
        {[] { throw std::runtime_error("boom"); }, true, {QStringLiteral("加载失败")}},
        {[] {}, true, {}},
    };
    for (const auto &c : cases) {
        core::AppToast::resetForTests();
        auto fail = c.fail;
        // A coroutine lambda reads its captures from the closure object, not from the coroutine
        // frame, so action is a named local that outlives the await below.
        auto action = [fail]() -> QCoro::Task<void> {
            // Because the lambda is a coroutine, this exception reaches refreshSilently through
            // the task.
            fail();
            co_return;
        };
        const bool ask = c.ask;
        EXPECT_NO_THROW(await(refreshSilently(action, [ask] { return ask; })));
        EXPECT_EQ(toastTexts(), c.toasts);
    }
}

using CopyTextToClipboard = ToastTest;

TEST_F(CopyTextToClipboard, CopiesAndToastsOnlyForALiveContextAndAText)
{
    QObject page;
    // A known starting text makes it visible that the two refused calls wrote nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // An empty text is refused although a success message is given, and a null context is refused
    // although there is a text.
    await(copyTextToClipboard(&page, QString(), QStringLiteral("已复制")));
    await(copyTextToClipboard(nullptr, QStringLiteral("lost")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(toastTexts().isEmpty());

    // With no message passed, the toast falls back to 复制成功.
    await(copyTextToClipboard(&page, QStringLiteral("https://pdf.example/a.pdf")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://pdf.example/a.pdf"));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("复制成功")});
}

TEST(TextbookUnitGatewayTest, SendsEachEndpointAndReadsItsEnvelope)
{
    test::ScriptedClient api;
    // One reply for each of the three requests below, in this order.
    api.api->replies = {
        Json::parse(R"({"code": 200, "data": {"bookName": "七上", "unitList": [{"unitId": 5}]}})"),
        Json::parse(R"({"code": 200, "msg": "删除成功"})"),
        Json::parse(R"({"code": 500, "msg": "单元不存在"})"),
    };
    TextbookUnitGateway gateway(api.client);

    const auto units = await(gateway.getBookUnitInfo(42));
    EXPECT_EQ(api.last().method, "GET");
    EXPECT_EQ(api.last().url().toString(), QStringLiteral("https://api.example/unit/getBookUnitInfo?bookId=42"));
    EXPECT_EQ(units.data.bookName, QStringLiteral("七上"));
    // The list may be absent, so the test stops here before front() is reached.
    ASSERT_TRUE(units.data.unitList);
    EXPECT_EQ(units.data.unitList->front().unitId, 5);

    const auto deleted = await(gateway.delUserSelfTextBookUnitPage(7, 2));
    EXPECT_EQ(api.last().method, "POST");
    EXPECT_EQ(api.last().path, QStringLiteral("userSelfTextBook/delUserSelfTextBookUnitPage"));
    // Comparing the dumped text checks the key order too, and that both values go out as numbers.
    EXPECT_EQ(api.last().jsonBody()->dump(), R"({"autoId":7,"type":2})");
    EXPECT_EQ(deleted.msg, QStringLiteral("删除成功"));

    // The 500 inside the envelope must become an exception that carries the server's msg;
    // returning normally is the failure.
    try {
        await(gateway.delUserSelfTextBookUnitPage(7, 1));
        ADD_FAILURE() << "a failing envelope was accepted";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(error.msg(), QStringLiteral("单元不存在"));
    }
}

// A fake SDK plug-in on a local messenger.
struct FakeSdk
{
    // Declared before channel, which is built on it and is therefore destroyed first.
    platform::LocalMessenger messenger;
    platform::MethodChannel channel{messenger, WeChatService::kChannel};
    std::vector<platform::MethodCall> calls;
    // Read at the time of each call, so a test can change the reply between calls.
    Json answer = true;

    FakeSdk()
    {
        // The handler keeps this, so a FakeSdk must stay where it was constructed.
        channel.setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            calls.push_back(call);
            reply.success(answer);
        });
    }
};

TEST(WeChatServiceTest, WithoutAPlugInEveryOperationFailsAsNotImplemented)
{
    platform::LocalMessenger empty;
    // No messenger at all and a messenger with no handler on the channel must look the same to the
    // caller.
    for (platform::Messenger *messenger : {static_cast<platform::Messenger *>(nullptr),
                                           static_cast<platform::Messenger *>(&empty)}) {
        WeChatService service(messenger);
        try {
            await(service.isWeChatInstalled());
            ADD_FAILURE() << "an unanswered channel gave an answer";
        } catch (const WeChatSdkError &error) {
            EXPECT_TRUE(error.notImplemented());
            EXPECT_EQ(error.method(), "isWeChatInstalled");
        }
        EXPECT_THROW(await(service.registerApp()), WeChatSdkError);
        EXPECT_FALSE(service.isRegistered());
    }
}

TEST(WeChatServiceTest, RegistersAgainOnlyAfterARefusal)
{
    FakeSdk sdk;
    WeChatService service(&sdk.messenger);

    // A reply of false is a refusal rather than an error: registerApp returns normally and the
    // service stays unregistered.
    sdk.answer = false;
    await(service.registerApp());
    EXPECT_FALSE(service.isRegistered());
    sdk.answer = true;
    await(service.registerApp());
    await(service.registerApp());

    // Three calls make two messages: the refused one and the retry are sent, and the third finds
    // the service registered and sends nothing.
    ASSERT_EQ(sdk.calls.size(), 2u);
    EXPECT_TRUE(service.isRegistered());
    EXPECT_EQ(sdk.calls[1].method, "registerApi");
    EXPECT_EQ(sdk.calls[1].arguments["appId"], WeChatService::appId().toStdString());
    EXPECT_TRUE(QString::fromStdString(sdk.calls[1].arguments["universalLink"].get<std::string>())
                    .endsWith(QStringLiteral("/app/ios/")));
}

TEST(WeChatServiceTest, PassesMiniProgramTypesAndShareArguments)
{
    FakeSdk sdk;
    WeChatService service(&sdk.messenger);
    for (int type : {0, 1, 2, 3, -1})
        EXPECT_TRUE(await(service.launchMiniProgram(QStringLiteral("pages/kf"), QStringLiteral("gh_1"), type)));
    // Types 0, 1 and 2 pass unchanged; 3 and -1 are out of range and go out as 0.
    std::vector<int> sent;
    for (const auto &call : sdk.calls)
        sent.push_back(call.arguments["miniProgramType"].get<int>());
    EXPECT_EQ(sent, (std::vector<int>{0, 1, 2, 0, 0}));

    // shareFile hands back the plug-in's answer. The caller gives only a path and a title; the
    // suffix pdf is derived, the description is sent empty and the scene defaults to session.
    sdk.answer = false;
    EXPECT_FALSE(await(service.shareFile(QStringLiteral("/data/pdf_share/词表.pdf"), QStringLiteral("词表.pdf"))));
    EXPECT_EQ(sdk.calls.back().arguments.dump(),
              R"({"path":"/data/pdf_share/词表.pdf","suffix":"pdf","title":"词表.pdf","description":"","scene":"session"})");
}

} // namespace
} // namespace movra::shared

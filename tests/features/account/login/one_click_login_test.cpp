/*
 * Drives the one-click login service through an in-process messenger, with a fake SDK answering
 * the calls, and checks which events count as a token and which calls go back out. The service is
 * a singleton, so the fixture resets it before and after a test and points it at its own
 * messenger. Tokens travel from an SDK event through the service to the installed action, which is
 * a recording list here and the login page's own handler in the page test. The last test checks
 * the screen configuration on its own, without the service.
 */
#include "features/account/login/login_page.h"
#include "features/account/login/umeng_login_ui_config.h"
#include "features/account/login/umeng_verify_service.h"

#include "tests/features/account/login/login_test_env.h"
#include "tests/support/await_task.h"

#include "core/logger/umeng_service.h"
#include "core/theme/app_theme.h"
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"

namespace movra::features::account {
namespace {

// The SDK's side of the channel: records the calls it receives.
class FakeSdk
{
public:
    explicit FakeSdk(platform::Messenger &messenger) : channel_(messenger, UmengVerifyService::kChannel)
    {
        // Answers with success whatever the method, so a call the service awaits can finish. The
        // handler captures this, so the object must stay where it was built.
        channel_.setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            methods.push_back(call.method);
            reply.success();
        });
    }
    int count(const std::string &method) const { return int(std::count(methods.begin(), methods.end(), method)); }

    // Kept in arrival order and never cleared, so counts are totals since the fixture was built.
    std::vector<std::string> methods;

private:
    platform::MethodChannel channel_;
};

class OneClickLoginTest : public test::LoginTestEnv
{
protected:
    // The members are built before this body runs, so the messenger already has the fake SDK's
    // handler when the service is pointed at it.
    OneClickLoginTest()
    {
        service().resetForTests();
        service().setMessenger(&messenger);
        service().setTokenAction([this](const QString &token) { tokens.append(token); });
    }
    ~OneClickLoginTest() override
    {
        // Both singletons outlive the fixture, so they must drop the messenger pointer and the
        // action that captures this before the members are destroyed.
        core::UmengService::instance().setInitialized(nullptr);
        service().resetForTests();
    }
    static UmengVerifyService &service() { return UmengVerifyService::instance(); }

    platform::LocalMessenger messenger;
    // Declared after the messenger because its channel is built on it; it is also destroyed first.
    FakeSdk sdk{messenger};
    QStringList tokens;
};

TEST_F(OneClickLoginTest, OnlyATokenEventWithTheSuccessCodeAndATokenCounts)
{
    // When both codes are present, resultCode decides: 700001 is refused although code says
    // 600000. The code may be a string or a number, and an empty token is treated like a missing
    // one.
    const struct
    {
        platform::Json event;
        bool counts;
    } cases[] = {
        {{{"resultCode", "600000"}, {"token", "tok-1"}}, true},
        {{{"code", "600000"}, {"token", "tok-2"}}, true},
        {{{"resultCode", 600000}, {"token", "tok-3"}}, true},
        {{{"resultCode", "600000"}, {"token", ""}}, false},
        {{{"resultCode", "600000"}}, false},
        {{{"resultCode", "700001"}, {"code", "600000"}, {"token", "x"}}, false},
        {{{"code", "600001"}, {"token", "x"}}, false},
    };
    // A running total, because the fake SDK's list is not cleared between cases. It ends at 3, and
    // the four refused events must leave it unchanged.
    int closed = 0;
    for (const auto &c : cases) {
        const qsizetype before = tokens.size();
        service().handleToken(c.event);
        EXPECT_EQ(tokens.size() - before, c.counts ? 1 : 0) << c.event.dump();
        closed += c.counts ? 1 : 0;
        EXPECT_EQ(sdk.count("quitLoginPage"), closed) << c.event.dump();
    }
    EXPECT_EQ(tokens, (QStringList{"tok-1", "tok-2", "tok-3"}));
}

TEST_F(OneClickLoginTest, TheCloseAndBackEventsCloseTheSdkScreen)
{
    // The first two codes send one quitLoginPage each and 700000 sends none, which gives 2.
    service().handleUIClick({{"code", "500000"}});
    service().handleUIClick({{"code", "200000"}});
    service().handleUIClick({{"code", "700000"}});
    EXPECT_EQ(sdk.count("quitLoginPage"), 2);
}

TEST_F(OneClickLoginTest, InitRunsOnceAndTheSdkEventsReachTheService)
{
    // The second call must still complete, but without sending setAuthSDKInfo again.
    movra::test::await(service().init());
    movra::test::await(service().init());
    EXPECT_TRUE(service().isInitialized());
    EXPECT_EQ(sdk.count("setAuthSDKInfo"), 1);

    // Plays the SDK's role in the other direction: the call goes over the same messenger to the
    // handler the service registered on its event channel, and from there to the token action.
    const platform::MethodChannel events(messenger, UmengVerifyService::kEventChannel);
    movra::test::await(events.invoke("onTokenEvent", {{"resultCode", "600000"}, {"token", "from-sdk"}}));
    EXPECT_EQ(tokens, QStringList{"from-sdk"});
}

// A messenger without the SDK that keeps every call it carries and the
// answer the call got.
class AnsweringMessenger final : public platform::Messenger
{
public:
    struct Answered
    {
        std::string channel;
        std::string method;
        platform::MethodResponse::Kind kind;
    };

    void setHandler(const std::string &channel, platform::MethodHandler handler, const void *owner) override
    {
        inner_.setHandler(channel, std::move(handler), owner);
    }
    void removeHandler(const std::string &channel, const void *owner) override { inner_.removeHandler(channel, owner); }
    bool hasHandler(const std::string &channel) const override { return inner_.hasHandler(channel); }
    void send(const std::string &channel, platform::MethodCall call,
              platform::MethodReply::Callback onResponse) override
    {
        // Copied first because the call is moved into the inner messenger on the next line, while
        // the callback still needs the name.
        const std::string method = call.method;
        inner_.send(channel, std::move(call), [this, channel, method, onResponse](platform::MethodResponse response) {
            // Recorded before forwarding, since the response is moved into the original callback.
            answered.push_back({channel, method, response.kind()});
            if (onResponse)
                onResponse(std::move(response));
        });
    }

    std::vector<Answered> answered;

private:
    platform::LocalMessenger inner_;
};

TEST_F(OneClickLoginTest, WithoutTheSdkEveryCallIsAnsweredNotImplemented)
{
    // Nobody handles the service's outgoing channel on this messenger, so the fixture's fake SDK
    // sees none of these calls.
    AnsweringMessenger bare;
    service().setMessenger(&bare);
    movra::test::await(service().init());
    movra::test::await(service().login(*core::AppTheme::of(core::AppSkin::light, false).gradients));
    movra::test::await(service().quitPage());
    // An unanswered setup call still counts as initialised, so the service works without the SDK
    // instead of failing.
    EXPECT_TRUE(service().isInitialized());

    const std::vector<std::string> expected{"setAuthSDKInfo", "accelerateLoginPage", "getLoginToken",
                                            "quitLoginPage"};
    // Stops the test on a mismatch, because the loop below indexes the answers by the expected
    // positions.
    ASSERT_EQ(bare.answered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bare.answered[i].method, expected[i]);
        EXPECT_EQ(bare.answered[i].channel, UmengVerifyService::kChannel) << expected[i];
        EXPECT_EQ(bare.answered[i].kind, platform::MethodResponse::Kind::NotImplemented) << expected[i];
    }
    // The service still listens for the SDK's events there.
    EXPECT_TRUE(bare.hasHandler(UmengVerifyService::kEventChannel));
    service().setMessenger(nullptr); // before `bare` goes
}

TEST_F(OneClickLoginTest, TheLoginPageStartsItOnlyWhereAnalyticsRun)
{
    // The fixture installed its own action, so it is removed here; otherwise hasTokenAction()
    // would be true without the page having done anything.
    service().setTokenAction({});
    {
        LoginPage page;
        page.attach(container);
        EXPECT_FALSE(service().hasTokenAction()); // the desktop: never initialised
    }

    // Set before the second page is attached, because attaching is when the page decides whether
    // to start the service.
    core::UmengService::instance().setInitialized(&messenger);
    repository->loginResult = test::mainAccount();
    // Held by pointer so that the page can be destroyed in the middle of the test.
    auto page = std::make_unique<LoginPage>();
    page->attach(container);
    EXPECT_TRUE(service().hasTokenAction());
    // The page starts the SDK calls asynchronously, so the test keeps running until the token
    // request arrives.
    EXPECT_TRUE(movra::test::runUntil([&] { return sdk.count("getLoginToken") == 1; }));
    EXPECT_EQ(sdk.count("accelerateLoginPage"), 1);

    // The token goes from the service to the page's action, then to the repository, whose prepared
    // answer becomes the stored login.
    service().handleToken({{"resultCode", "600000"}, {"token", "sdk-token"}});
    EXPECT_TRUE(movra::test::runUntil([&] { return auth().isLoggedIn; }));
    ASSERT_EQ(repository->oneClickParams.size(), 1u);
    EXPECT_EQ(repository->oneClickParams[0].appKey, "b1067879c65e420224a3e932");
    EXPECT_EQ(repository->oneClickParams[0].token, "sdk-token");
    EXPECT_TRUE(toasts().contains("登录成功"));

    page.reset();
    EXPECT_FALSE(service().hasTokenAction()); // a late token is dropped
}

// Colours are read as 64-bit integers because an opaque value such as 0xFFFFFFFF does not fit a
// signed 32-bit one. Passing true as the second argument changes the back item's frame from 20 by
// 44 at (13, 0) to 20 by 20 at (-1, -1).
TEST(UmengLoginUIConfig, UsesTheQuickLoginColoursAndTheBackItemFrame)
{
    const core::AppTheme theme = core::AppTheme::of(core::AppSkin::light, false);
    const platform::Json config = buildUmengLoginUIConfig(*theme.gradients);
    EXPECT_EQ(config.at("loginButtonText"), "本机号码一键登录");
    EXPECT_EQ(config.at("changeButtonTitle"), "其他手机号码登录");
    EXPECT_EQ(config.at("backItemFrame"), (platform::Json{{"x", 13}, {"y", 0}, {"width", 20}, {"height", 44}}));
    EXPECT_EQ(config.at("navColor").get<qint64>(), 0xFFFFFFFF);
    EXPECT_EQ(config.at("numberColor").get<qint64>(), 0xFF333333);
    EXPECT_TRUE(config.at("privacyOne").at("url").get<std::string>().ends_with("/h5/userAgreement.html"));
    EXPECT_EQ(buildUmengLoginUIConfig(*theme.gradients, true).at("backItemFrame"),
              (platform::Json{{"x", -1}, {"y", -1}, {"width", 20}, {"height", 20}}));
}

} // namespace
} // namespace movra::features::account

/*
 * Covers how web page parameters are read from a route, how agreement ids turn into such
 * parameters, and where a pushed page finally opens. Parameters travel as route query text, so the
 * tests check both the lenient reading and a full round trip. Pushing goes to a web view runtime
 * if one is available and to the external browser otherwise; both are replaced by fakes. Those two
 * are installed through static setters, so the fixture puts them in place before each push test
 * and removes them after it.
 */
#include "features/common/agreement_page.h"
#include "features/common/web_view_page.h"

#include "core/web/external_url_launcher.h"
#include "core/web/web_hosts.h"
#include "core/web/web_view_runtime.h"
#include "platform/channels/local_messenger.h"
#include "router/my_params.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::common {
namespace {

using Query = QMap<QString, QString>;
using router::WebViewCallbackMode;
using router::WebViewParams;

TEST(WebViewParamsTest, ReadsTheQueryByTheRouteIntegerRule)
{
    const struct
    {
        // No value means the key is left out of the query; QString() means the key is there
        // without text. Both give disabled.
        std::optional<QString> callback;
        WebViewCallbackMode mode;
    } cases[] = {
        {QStringLiteral("1"), WebViewCallbackMode::customerService},
        {QStringLiteral(" 1 "), WebViewCallbackMode::customerService},
        {QStringLiteral("+1"), WebViewCallbackMode::customerService},
        {QStringLiteral("0x1"), WebViewCallbackMode::customerService},
        {QStringLiteral("2"), WebViewCallbackMode::disabled},
        {QStringLiteral("x"), WebViewCallbackMode::disabled},
        {QString(), WebViewCallbackMode::disabled},
        {std::nullopt, WebViewCallbackMode::disabled},
    };
    for (const auto &c : cases) {
        Query query{{QStringLiteral("title"), QStringLiteral("帮助")}};
        if (c.callback)
            query.insert(QStringLiteral("callback"), *c.callback);
        // The callback text is parsed as an integer, not compared with "1": blanks around it, a
        // plus sign and hex 0x1 all give 1. Other numbers and unparsable text turn the callback
        // off instead of failing.
        const WebViewParams params = WebViewParams::fromQuery(query);
        EXPECT_EQ(params.callback, c.mode) << c.callback.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(params.title, QStringLiteral("帮助"));
        EXPECT_TRUE(params.webviewUrl.isEmpty());
    }
    // The address has its own ? and &, so the round trip holds only if toLocation() escapes it; a
    // bare &b=2 would be read as a separate route parameter.
    const WebViewParams full{QStringLiteral("客服"), QStringLiteral("https://example.com/?a=1&b=2"),
                             WebViewCallbackMode::customerService};
    EXPECT_EQ(WebViewParams::fromQuery(platform::RouteUri::parse(full.toLocation("/webview")).queryParameters()),
              full);
    EXPECT_EQ(WebViewParams::fromQuery({}), WebViewParams{});
}

TEST(AgreementPageTest, IdTwoIsThePrivacyPolicyEverythingElseTheUserAgreement)
{
    // Taken from WebHosts instead of written out, so the expected addresses follow the configured
    // host.
    const QString host = core::WebHosts::maker();
    EXPECT_TRUE(host.startsWith(QStringLiteral("https://")));
    EXPECT_EQ(AgreementPage::params(2),
              (WebViewParams{QStringLiteral("隐私政策"), host + QStringLiteral("/h5/privacyAgreement.html"),
                             WebViewCallbackMode::disabled}));
    // 1 is the regular id; 7 and 0 show that unknown ids fall back to the user agreement.
    for (int id : {1, 7, 0}) {
        EXPECT_EQ(AgreementPage::params(id),
                  (WebViewParams{QStringLiteral("用户服务协议"), host + QStringLiteral("/h5/userAgreement.html"),
                                 WebViewCallbackMode::disabled}))
            << id;
    }
    EXPECT_EQ(AgreementPage::location(2), QStringLiteral("/account/user-agreement?id=2"));
}

class WebViewPagePushTest : public ::testing::Test
{
protected:
    // Lets a test switch the web view off and counts the windows asked for.
    struct Runtime : core::WebViewRuntime
    {
        bool available = true;
        int windows = 0;
        bool isAvailable() override { return available; }
        // The comma operator raises the counter and then returns true, so an open request here is
        // reported as successful.
        bool openWindow(const QString &, const QUrl &) override { return ++windows, true; }
    };

    void SetUp() override
    {
        // The fixture keeps its own reference, through which tests flip available and read windows
        // after the runtime is installed.
        core::WebViewRuntime::setInstance(runtime_);
        core::ExternalUrlLauncher::setMessenger(&messenger_);
        messenger_.setHandler(
            core::ExternalUrlLauncher::kChannel,
            [this](const platform::MethodCall &call, platform::MethodReply reply) {
                launched_.push_back(QString::fromStdString(call.arguments.value("url", std::string())));
                reply.success(true);
            },
            this);
    }
    void TearDown() override
    {
        // Both statics would otherwise keep pointing at this fixture's fakes; the messenger is a
        // plain member and dies with it.
        core::WebViewRuntime::setInstance(nullptr);
        core::ExternalUrlLauncher::setMessenger(nullptr);
    }

    bool push(const QString &url)
    {
        // Waits for the push to finish, so window counts and launched addresses are settled when
        // it returns.
        return test::await(WebViewPage::push({.title = QStringLiteral("页面"), .webviewUrl = url}));
    }

    std::shared_ptr<Runtime> runtime_ = std::make_shared<Runtime>();
    platform::LocalMessenger messenger_;
    QStringList launched_;
};

TEST_F(WebViewPagePushTest, OpensWindowsAndFallsBackToTheBrowser)
{
    const QString url = QStringLiteral("https://example.com/shop");
    EXPECT_TRUE(push(url));
    EXPECT_TRUE(push(url));
    EXPECT_EQ(runtime_->windows, 2);
    EXPECT_TRUE(launched_.isEmpty());

    // Availability is asked on each push, so the change takes effect without reinstalling the
    // runtime.
    runtime_->available = false;
    EXPECT_TRUE(push(url));
    EXPECT_EQ(launched_, QStringList{url});
    // Still 2: the third push went to the browser alone and did not also open a window.
    EXPECT_EQ(runtime_->windows, 2);
}

} // namespace
} // namespace movra::features::common

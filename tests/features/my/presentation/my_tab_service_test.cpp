// The my tab's menu actions with a recording view, a fake system and the
// scripted API client behind the real repositories; the desktop's WeChat
// calls fail as they do in the product.

#include "features/my/presentation/my_tab_actions.h"
#include "features/my/presentation/my_tab_service.h"

#include "features/my/data/stores/feedback_list_prefetch.h"

#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include "core/logger/app_log_collector.h"
#include "core/network/api/api_providers.h"
#include "core/storage/app_storage.h"
#include "platform/async/async.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::my {
namespace {

using core::AppStorage;
using platform::Json;
using test::await;
using namespace std::chrono_literals;

// Every effect as a line, in order.
class RecordingView final : public MyTabView
{
public:
    // Keeps a reference, so the container has to outlive the view.
    explicit RecordingView(platform::Container &container) : container_(container) {}

    // Set to false to stand for a view that has gone. The recording methods below don't look at
    // it, so an effect on a hidden view still shows up in the list.
    bool shown = true;
    bool phoneLayout = false;
    // How long a page opened by openAndWait() stays open on the fake clock; at zero it closes at
    // once, with no need to advance the clock.
    platform::Millis pageOpenFor{0};
    std::vector<QString> effects;
    // The effect line holds just the address, so the whole parameters are kept here for checks of
    // the title and callback mode.
    std::vector<router::WebViewParams> webViews;

    bool isShown() const override { return shown; }
    bool isPhoneLayout() const override { return phoneLayout; }
    platform::Container &container() override { return container_; }
    void toast(const QString &message) override { effects.push_back(QStringLiteral("toast ") + message); }
    void open(const QString &location) override { effects.push_back(QStringLiteral("open ") + location); }
    QCoro::Task<void> openAndWait(QString location) override
    {
        effects.push_back(QStringLiteral("open ") + location);
        if (pageOpenFor.count() > 0)
            co_await platform::sleep(pageOpenFor);
        // The pair of lines shows that the page was opened through the waiting call, as open()
        // writes no closing line.
        effects.push_back(QStringLiteral("closed ") + location);
    }
    QCoro::Task<bool> openWebView(router::WebViewParams params) override
    {
        effects.push_back(QStringLiteral("web ") + params.webviewUrl);
        webViews.push_back(params);
        co_return true;
    }
    QCoro::Task<void> showContactService(shared::ContactServicePopup::Options options) override
    {
        effects.push_back(QStringLiteral("popup qr=") + options.qrUrl + QStringLiteral(" empty=")
                          + options.emptyQrMessage);
        co_return;
    }

private:
    platform::Container &container_;
};

// Stands in for the system behind the service. Its effects are listed apart from the view's, which
// lets a test tell whether a toast went through the system or through the view.
class FakeSystem final : public MyTabSystem
{
public:
    // Answers both calls that return a bool. It may also throw: it runs inside the coroutine, so
    // the exception travels in the task and reaches the service at its co_await.
    std::function<bool()> outcome = [] { return true; };
    std::vector<QString> effects;

    QCoro::Task<bool> openExternalUrl(QString address) override
    {
        // Written before the outcome is asked, so the launch line is there even when the outcome
        // throws.
        effects.push_back(QStringLiteral("launch ") + address);
        co_return outcome();
    }
    QCoro::Task<void> clearImageCache() override
    {
        effects.push_back(QStringLiteral("clear images"));
        co_return;
    }
    QCoro::Task<bool> deleteHandwritingModel() override
    {
        effects.push_back(QStringLiteral("delete model"));
        co_return outcome();
    }
    void toast(const QString &message) override { effects.push_back(QStringLiteral("toast ") + message); }
};

// A success envelope as the real repositories expect it from the server; without an argument its
// data is null.
Json ok(Json data = nullptr)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

// An envelope that reports its failure by code 500, so the error arises in the real repositories
// while they read the reply.
Json failing()
{
    return Json{{"code", 500}, {"msg", "服务繁忙"}};
}

UserCenterMenuBean entry(std::optional<qint64> type, const char *name = "菜单", const char *url = nullptr,
                         std::optional<qint64> needLogin = std::nullopt)
{
    UserCenterMenuBean bean;
    bean.menuType = type;
    bean.menuName = QString::fromUtf8(name);
    // Without a url the field stays unset, which is a different input from a blank text; the
    // address test taps both.
    if (url)
        bean.menuUrl = QString::fromUtf8(url);
    bean.needLogin = needLogin;
    return bean;
}

class MyTabServiceTest : public ::testing::Test
{
public:
    MyTabServiceTest()
    {
        // The container, view and service already exist here, since member initializers run before
        // this body. Nothing they do on creation may depend on storage.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        // The id that the service puts into menu page addresses as domainId.
        AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1"));
    }
    ~MyTabServiceTest() override
    {
        // The view refers to the container, so it goes first, and storage is reset once both are
        // gone.
        view.reset();
        container.reset();
        AppStorage::resetForTests();
    }

    // Returns when the whole action has ended, including any page it waits for. With pageOpenFor
    // above zero a test must start the task itself and advance the clock, or this would wait for
    // good.
    void tap(const UserCenterMenuBean &bean, bool signedIn = true) { await(service.onMenuTap(view, signedIn, bean)); }
    // The paths of the requests sent, in order.
    std::vector<std::string> sent() const
    {
        std::vector<std::string> paths;
        for (const auto &request : api.api->requests)
            paths.push_back(request.url().path().toStdString());
        return paths;
    }
    std::vector<QString> effects() const { return view->effects; }
    // The effects on one line, for the message of a failed check.
    std::string shownEffects() const
    {
        return QStringList(view->effects.begin(), view->effects.end()).join(u" | ").toStdString();
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    // The order of these members matters: the container's override uses the scripted client, the
    // view refers to the container, and the service takes the system.
    test::ScriptedClient api;
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {core::apiHttpClientProvider.overrideWithValue(api.client)}});
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>(*container);
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    MyTabService service{system};
};

TEST_F(MyTabServiceTest, TheLoginRuleTheFeedbackRuleThenTheType)
{
    // The time is the fake clock's, which no case here advances, so the whole address can be
    // compared.
    const QString webPage = QStringLiteral("web https://h.example/p?domainId=sd-1&time=1700000000000");
    // A signed-out tap on an entry with needLogin 1 ends at the login page, except for type 3,
    // which answers without a login. Next a name that contains 意见反馈 wins over the type: the
    // feedback case has type 4 and a page address, yet opens the feedback page. Only then does the
    // type decide, and an unknown or absent one leaves a log line and no effect.
    const struct
    {
        const char *name;
        UserCenterMenuBean bean;
        bool signedIn;
        std::vector<QString> effects;
        const char *logged; // the last log line begins so; nullptr: none expected
    } cases[] = {
        {"rating needs no login", entry(3, "评分", nullptr, 1), false, {QStringLiteral("toast 暂不支持在桌面端评分")}},
        {"signed out: only the login page", entry(5, "活动", "https://h.example/p", 1), false,
         {QStringLiteral("open /login")}},
        {"signed in", entry(5, "活动", "https://h.example/p", 1), true, {webPage}},
        {"no login needed", entry(5, "活动", "https://h.example/p", 0), false, {webPage}},
        {"feedback by name before the type", entry(4, "我的意见反馈吧", "https://h.example/p"), true,
         {QStringLiteral("open /my/feedback"), QStringLiteral("closed /my/feedback")}},
        {"unknown type", entry(9, "新功能"), true, {}, "[我的菜单] 未处理的 menuType: 9 menuName: 新功能"},
        {"no type", entry(std::nullopt, "空"), true, {}, "[我的菜单] 未处理的 menuType: null menuName: 空"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view->effects.clear();
        core::ScopedAppLogCapture log;
        tap(c.bean, c.signedIn);
        EXPECT_EQ(effects(), c.effects);
        if (c.logged) {
            ASSERT_FALSE(log.messages().isEmpty());
            EXPECT_TRUE(log.messages().last().startsWith(QString::fromUtf8(c.logged)))
                << log.messages().last().toStdString();
        }
    }
    // webViews is not cleared between cases, so the first item belongs to the signed-in case.
    EXPECT_EQ(view->webViews.at(0).title, QStringLiteral("活动"));
    EXPECT_EQ(view->webViews.at(0).callback, router::WebViewCallbackMode::customerService);
}

TEST_F(MyTabServiceTest, MenuPageAddresses)
{
    const QString at = QStringLiteral("1700000000000");
    // Type 4 adds domainId, appCallback and date, types 5 and 7 add domainId and time, and type 2
    // adds domainId alone. A key that is already there gets its new value in place:
    // `date=old&domainId=x&b=…` keeps its order, and just appCallback is appended. The fragment
    // stays behind the query, and outer blanks are cut while an inner one gets the address
    // refused.
    const struct
    {
        const char *url;
        qint64 type;
        std::optional<QString> address; // none: refused
        // Lets plain http through for a page on the local machine. The same address is refused
        // without it in the case above.
        bool loopback = false;
    } cases[] = {
        {"  https://h.example/p?a=1#part  ", 4,
         QStringLiteral("https://h.example/p?a=1&domainId=sd-1&appCallback=1&date=") + at + QStringLiteral("#part")},
        {"https://h.example/p?a=1#part", 5,
         QStringLiteral("https://h.example/p?a=1&domainId=sd-1&time=") + at + QStringLiteral("#part")},
        {"https://h.example/p", 7, QStringLiteral("https://h.example/p?domainId=sd-1&time=") + at},
        {"https://h.example/p?date=old&domainId=x&b=%E5%AD%A6+1", 4,
         QStringLiteral("https://h.example/p?date=") + at
             + QStringLiteral("&domainId=sd-1&b=%E5%AD%A6+1&appCallback=1")},
        {"HTTPS://h.example/p?q=x%20y&e=", 2, QStringLiteral("https://h.example/p?q=x+y&e=&domainId=sd-1")},
        {"https://h.example/a b", 4, std::nullopt},
        {"ftp://h.example/p", 4, std::nullopt},
        {"weixin://dl/chat", 4, std::nullopt},
        {"h.example/p", 4, std::nullopt},
        {"http://h.example/p", 4, std::nullopt},
        {"http://127.0.0.1:38765/page", 4, std::nullopt},
        {"http://127.0.0.1:38765/page", 5, QStringLiteral("http://127.0.0.1:38765/page?domainId=sd-1&time=") + at,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        // The time is an argument here, so these addresses don't depend on the clock.
        const auto url = MyTabService::menuWebviewUrl(QString::fromUtf8(c.url), c.type, QStringLiteral("sd-1"),
                                                      1'700'000'000'000, c.loopback);
        // Has to stop the case on a mismatch, as the comparison below reads the expected address
        // whenever there is a result.
        ASSERT_EQ(url.has_value(), c.address.has_value());
        if (url) {
            // Fully encoded, so that `%E5%AD%A6+1` is compared in its escaped form and not as
            // decoded text.
            EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), c.address->toStdString());
        }
    }

    // Through a tap: blanks, a refused address.
    const struct
    {
        const char *url;
        const char *toast;
    } taps[] = {{nullptr, "toast 链接地址为空"}, {"   ", "toast 链接地址为空"}, {"ftp://h.example/p", "toast 链接地址无效"},
                {"http://h.example/p", "toast 链接地址无效"}};
    for (const auto &t : taps) {
        SCOPED_TRACE(t.toast);
        view->effects.clear();
        tap(entry(4, "页", t.url));
        EXPECT_EQ(effects(), (std::vector<QString>{QString::fromUtf8(t.toast)}));
    }
    // No stored domain id: an empty one.
    AppStorage::remove(QStringLiteral("domain_key"));
    view->effects.clear();
    tap(entry(7, "页", "https://h.example/p"));
    EXPECT_EQ(effects(), (std::vector<QString>{QStringLiteral("web https://h.example/p?domainId=&time=") + at}));
}

TEST_F(MyTabServiceTest, CustomerServiceEndsInThePopup)
{
    // The entry has an address for the chat, but the WeChat call fails on the desktop, so the
    // popup is the fallback. The second entry has neither address nor code and ends in the same
    // popup with an empty qr.
    UserCenterMenuBean withQr = entry(2, "联系客服", "https://work.weixin.qq.com/kfid/1");
    withQr.noWxKfQrcode = QStringLiteral("https://h.example/qr.png");
    core::ScopedAppLogCapture log;
    tap(withQr);
    tap(entry(2, "联系客服"));
    EXPECT_EQ(effects(), (std::vector<QString>{QStringLiteral("popup qr=https://h.example/qr.png empty=客户端未安装微信"),
                                               QStringLiteral("popup qr= empty=客户端未安装微信")}));
    EXPECT_TRUE(log.messages().join(u'\n').contains(QStringLiteral("[联系客服] 跳转异常")));

    // A view gone while the chat was asked: nothing shown.
    view->effects.clear();
    view->shown = false;
    tap(withQr);
    // The view would have recorded a popup even while hidden, so an empty list means that the
    // service asked isShown() itself.
    EXPECT_TRUE(effects().empty());
}

TEST_F(MyTabServiceTest, AddTutor)
{
    // Type 2 leads to the web page at customerUrl. Type 1 needs a second request for the mini
    // program's data, and its kfSimpleCode becomes the popup's code once the launch fails. Type 0
    // and a missing type take the web path too, where a missing or refused address ends in the
    // failure toast.
    const Json webCard{{"vtAddType", 2}, {"customerUrl", "https://h.example/tutor"}};
    const Json miniCard{{"vtAddType", 1}, {"kfSimpleCode", "https://h.example/kf.png"}};
    const struct
    {
        const char *name;
        bool phone;
        std::vector<Json> replies;
        std::vector<std::string> sent;
        std::vector<QString> effects;
    } cases[] = {
        {"web card, phone layout", true, {ok(webCard)}, {"/user/getActivateAddVtData"},
         {QStringLiteral("web https://h.example/tutor")}},
        {"first request fails", false, {failing()}, {"/user/getActivateAddVtData"},
         {QStringLiteral("toast 获取助教信息失败，请稍后重试")}},
        {"second request fails", false, {ok(miniCard), failing()},
         {"/user/getActivateAddVtData", "/user/getKfMinAppDataV2"}, {QStringLiteral("toast 获取助教信息失败，请稍后重试")}},
        {"mini program fails on the desktop", false, {ok(miniCard), ok(Json{{"appId", "gh_1"}, {"pagePath", "p/i"}})},
         {"/user/getActivateAddVtData", "/user/getKfMinAppDataV2"},
         {QStringLiteral("popup qr=https://h.example/kf.png empty=客户端未安装微信")}},
        {"web card without address", false, {ok(Json{{"vtAddType", 0}})}, {"/user/getActivateAddVtData"},
         {QStringLiteral("toast 获取助教信息失败，请稍后重试")}},
        {"web card with a refused address", false, {ok(Json{{"customerUrl", "javascript:alert(1)"}})},
         {"/user/getActivateAddVtData"}, {QStringLiteral("toast 获取助教信息失败，请稍后重试")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that sent() and the check of the first request's body see this
        // case alone.
        api.api->requests.clear();
        api.api->replies = {c.replies.begin(), c.replies.end()};
        view->effects.clear();
        view->phoneLayout = c.phone;
        tap(entry(6, "添加助教"));
        EXPECT_EQ(sent(), c.sent);
        // The body is compared as text, so the order of its keys counts. The layout decides
        // modelType: 1 for the phone, 2 otherwise.
        EXPECT_EQ(api.api->requests.at(0).jsonBody()->dump(),
                  c.phone ? R"({"modelType":1,"haveWx":1})" : R"({"modelType":2,"haveWx":1})");
        EXPECT_EQ(effects(), c.effects);
    }
    // From the first case, the one that opens a web page. Its address went out as the server gave
    // it, without the domainId that menu pages get.
    EXPECT_EQ(view->webViews.at(0).title, QStringLiteral("添加助教老师"));
    EXPECT_EQ(view->webViews.at(0).callback, router::WebViewCallbackMode::disabled);
}

TEST_F(MyTabServiceTest, TheFeedbackEntryOpensOnePageAtATime)
{
    const UserCenterMenuBean feedback = entry(4, "意见反馈");
    // A list with one item, so the entry leads to the list page; an empty one would lead to the
    // feedback form's address.
    api.api->replies = {ok(Json::array({Json{{"userFeedbackId", 5}}}))};
    view->pageOpenFor = 100ms;
    auto first = service.onMenuTap(view, true, feedback);
    // Raised before the task first waits, which is what lets a tap right after this one be turned
    // away.
    EXPECT_TRUE(service.isOpeningFeedback());
    tap(feedback); // a second tap while the list loads
    // Runs the event loop until the list has loaded and its page is open. The page then stays
    // open, as the clock has not moved yet.
    ASSERT_TRUE(test::runUntil([&] { return !view->effects.empty(); }));
    tap(feedback); // and while the list page is open
    clock.advance(100ms);
    await(std::move(first));
    // Three taps, but one request and one page.
    EXPECT_EQ(sent(), (std::vector<std::string>{"/feedback/loadUserFeedBackList"}));
    EXPECT_EQ(
        effects(),
        (std::vector<QString>{QStringLiteral("open /my/feedback/list"), QStringLiteral("closed /my/feedback/list")}));
    EXPECT_FALSE(service.isOpeningFeedback());
    // The loaded list is handed to the page through this provider, so the page need not ask for it
    // again. Taking it empties the provider, which the last check of this test relies on.
    const auto handed = container->read(feedbackListPrefetchProvider)->take();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->at(0).userFeedbackId, 5);

    // A failed list counts as empty; a view gone after the load opens nothing.
    view->effects.clear();
    // The taps below wait for their pages to close and nobody advances the clock, so the page has
    // to close at once.
    view->pageOpenFor = {};
    api.api->replies = {failing()};
    tap(feedback);
    EXPECT_EQ(effects(),
              (std::vector<QString>{QStringLiteral("open /my/feedback"), QStringLiteral("closed /my/feedback")}));
    view->effects.clear();
    view->shown = false;
    tap(feedback);
    EXPECT_TRUE(effects().empty());
    // The mark is taken down on the early exit as well; left up, it would block each later tap on
    // the entry.
    EXPECT_FALSE(service.isOpeningFeedback());
    EXPECT_FALSE(container->read(feedbackListPrefetchProvider)->take());
}

TEST_F(MyTabServiceTest, ShortcutsAndTheSystemsAnswers)
{
    // Signed out, a shortcut leads to the login page. Signed in, the calendar gets all its
    // parameters empty, the mastered list gets studyType=2 and the learned list no parameter at
    // all.
    service.openCalendar(*view, false);
    service.openCalendar(*view, true);
    service.openStudyList(*view, true, router::VocabularyProgressListType::mastered);
    service.openStudyList(*view, true, router::VocabularyProgressListType::learned);
    EXPECT_EQ(
        effects(),
        (std::vector<QString>{QStringLiteral("open /login"),
                               QStringLiteral("open /reading/calendar?type=&day=&dataTimeYearMonth=&bookId=&bookType="),
                               QStringLiteral("open /reading/list?studyType=2"), QStringLiteral("open /reading/list")}))
        << shownEffects();

    // A refusal and an exception must look the same to the user. A launch that works says nothing,
    // while a cleared model is confirmed.
    const struct
    {
        const char *name;
        std::function<bool()> outcome;
        std::vector<QString> launch;
        std::vector<QString> model;
    } cases[] = {
        {"taken", [] { return true; }, {}, {QStringLiteral("toast 手写模型已清除")}},
        {"refused", [] { return false; }, {QStringLiteral("toast 打开链接失败")}, {QStringLiteral("toast 手写模型清除失败")}},
        {"failing", []() -> bool { throw std::runtime_error("launcher missing"); },
         {QStringLiteral("toast 打开链接失败")}, {QStringLiteral("toast 手写模型清除失败")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        system->outcome = c.outcome;
        system->effects.clear();
        view->effects.clear();
        // Takes no view, so its failure toast comes through the system and is looked for in the
        // system's effects.
        await(service.openExternalUrl(QStringLiteral("https://beian.example/")));
        std::vector<QString> launch = system->effects;
        // Drops the launch line, which the fake writes in every case, and leaves the toasts. The
        // list was copied first, so the model's deletion below adds nothing to it.
        launch.erase(launch.begin());
        EXPECT_EQ(launch, c.launch);
        await(service.clearHandwritingModel(view));
        EXPECT_EQ(effects(), c.model);
    }
    view->effects.clear();
    await(service.clearImageCache(view));
    view->shown = false;
    await(service.clearImageCache(view));
    // The outcome still throws from the last case, so this also shows that a failed deletion stays
    // silent once the view is gone.
    await(service.clearHandwritingModel(view));
    EXPECT_EQ(effects(), (std::vector<QString>{QStringLiteral("toast 图片缓存已清除")}));
}

} // namespace
} // namespace movra::features::my
